#pragma once
// The drive's chase camera: it follows behind the car at its own height and, after a crash or at
// the end of the road, rises and pulls back until it freezes.

#include "platform/core/component.h"

namespace gloam {

class CameraNikita : public Component {
  public:
    static inline bool crash = false; // set by the car's crash and by the end of the road

    ObjectRef Car;
    float rasstojanie = 10; // behind the car along the world z axis
    float visota = 0;       // taken at start from the camera's height
    float povorot = 0;      // taken at start from the camera's pitch, degrees

    void start() override;
    void update() override;

    static void resetStatics() { crash = false; }
};

} // namespace gloam
