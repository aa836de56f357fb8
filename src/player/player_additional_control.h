#pragma once
// Crouching on the left Control key for levels played with a keyboard: the
// capsule shrinks and the camera sinks, a step a frame; the camera's animation
// runs while the view is turned.

#include "platform/core/component.h"

namespace gloam {

class Animation;
class CapsuleCollider;

class PlayerAdditionalControl : public Component {
  public:
    static inline bool seat = false; // crouching
    static void resetStatics() { seat = false; }

    Ref<Animation> Anim; // found on the same object at creation
    ObjectRef Cam;
    Ref<CapsuleCollider> PlayerColl;
    float CamHeightStand = 0;
    float PlayerCollHeightStand = 0;
    float CamHeightSeat = 0;
    float SeatHeightDivider = 3;
    float PlayerCollHeightSeat = 0;
    float Vel = 0;
    float SeatingSpeed = 3;

    void awake() override;
    void update() override;
};

} // namespace gloam
