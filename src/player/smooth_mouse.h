#pragma once
// A look control that turns its object by the average of the last few frames' rotations, for
// a steadier view than MousLookSens. Reads the axes "Mouse X" and "Mouse Y".

#include <vector>

#include "platform/core/component.h"
#include "player/rotation_axes.h"

namespace gloam {

class SmoothMouse : public Component {
  public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float rotationX = 0;
    float rotationY = 0;
    std::vector<float> rotArrayX;
    std::vector<float> rotArrayY;
    float rotAverageX = 0;
    float rotAverageY = 0;
    // The lists are trimmed once they reach this many entries, so they average one fewer.
    float frameCounter = 20;
    Quat originalRotation;

    void awake() override;
    void update() override;

  private:
    float smoothed(float& rotation, std::vector<float>& samples, float input, float sensitivity,
                   float minimum, float maximum) const;
};

} // namespace gloam
