#pragma once
// A head look for levels that turn a separate head object with the axes "Mouse X" and "Mouse Y".

#include "platform/core/component.h"

namespace gloam {

class CameraControllerTouch : public Component {
  public:
    ObjectRef head;
    float sensitivity = 5;
    float headMinY = -40;
    float headMaxY = 40;
    float rotationY = 0;

    void update() override;
};

} // namespace gloam
