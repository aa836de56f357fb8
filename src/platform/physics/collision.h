#pragma once
// What a collision callback is told about the other side of a contact.

#include "platform/core/math.h"

namespace gloam {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    SceneObject* gameObject = nullptr; // its object
    Rigidbody* rigidbody = nullptr;    // the rigid body it belongs to, if any
    Vec3 point;                        // where they touch, world space
    Vec3 normal;                       // unit, pointing from the other side towards the receiver
    Vec3 relativeVelocity;             // the receiver's velocity less the other side's
};

} // namespace gloam
