#pragma once
// A capsule character, moved only by move(): it slides along walls, climbs steps up to
// stepOffset, treats slopes steeper than slopeLimit as walls and keeps skinWidth away from what it
// touches. The capsule stays upright whatever the object's rotation; `center` is its centre from
// the object's position (world axes, scaled with the object). Moving the object in code places it.
// Move may be called at any time (update, fixedUpdate, a callback); it moves the object at once.

#include "platform/physics/collider.h"

namespace gloam {

class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f; // total, caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.08f;

    // Moves by `motion` (world space, metres) and returns what the move touched
    // (kCollidedSides, kCollidedAbove, kCollidedBelow). Nothing moves while disabled.
    CollisionFlags move(Vec3 motion);
    // Touching ground below after the last move.
    bool isGrounded() const;
    // How fast move() took it over the last physics step, per second.
    Vec3 velocity() const;
    CollisionFlags collisionFlags() const;

    bool describeShape(Shape& out) const override;

  private:
    friend class Physics;
    CharacterSettings settings() const; // with the object's scale
    CharacterSettings appliedSettings_;
};

} // namespace gloam
