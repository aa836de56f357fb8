#pragma once
// The look pad's control of the view. Each instance turns its own object: the body about its
// up axis (MouseX), the camera up and down within limits (MouseY), or both (MouseXAndY).

#include "platform/core/component.h"
#include "player/rotation_axes.h"

namespace gloam {

class MousLookSens : public Component {
  public:
    // The look pad turns the view. Cleared by whatever takes the player over, and at death.
    static inline bool MouseTrue = false;
    static void resetStatics() { MouseTrue = false; }

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityHor = 9;
    float sensitivityVert = 9;
    float minimumVert = -45;
    float maximumVert = 45;
    float minimumHor = -45;
    float maximumHor = 45;
    float _rotationX = 0; // degrees
    float _rotationY = 0;

    void awake() override;
    void update() override;
};

} // namespace gloam
