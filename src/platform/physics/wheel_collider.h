#pragma once
// A vehicle's physics wheel: it hangs below its object on a suspension, finds the ground within
// the suspension's travel, turns by its steer angle and rolls as the rigid body it belongs to
// moves along the wheel, so that a visible wheel can be posed from it (worldPose).
//
// The wheel carries no forces: the body it belongs to moves by its own velocity and contacts.
// The ground is the first collider the default query mask sees straight below the wheel's
// anchor; a ray that starts inside the car's own collider does not see it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class WheelCollider : public Component {
  public:
    Vec3 center;                     // the suspension's anchor, in the object's local space
    float radius = 0.5f;             // metres
    float suspensionDistance = 0.3f; // how far the wheel hangs below its anchor with no ground
    float steerAngle = 0;            // degrees about the object's up axis, + turns right

    // Where the wheel's centre sits now and how it is turned (steered, then rolled).
    void worldPose(Vec3& position, Quat& rotation) const;
    // The suspension found ground within its travel (looked up now).
    bool isGrounded() const;
    // How far the wheel has rolled, degrees about its axle, in [0, 360).
    float rollAngle() const { return rollAngle_; }

    void fixedUpdate() override;

  private:
    // How far below the anchor the wheel's centre is, and whether the ground holds it there.
    float hang(bool& grounded) const;

    float rollAngle_ = 0;
};

} // namespace gloam
