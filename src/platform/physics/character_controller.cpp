/*
 * Connects the character component to its body in the physics world. A move syncs the world first,
 * sweeps the body there, then writes the new position back, so the object has moved by the time
 * the call returns. The state queries read what the world recorded for the body.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace gloam {

namespace {
const bool registered =
    reflect<CharacterController>("CharacterController", [](TypeBuilder<CharacterController>& t) {
        t.field("radius", &CharacterController::radius)
            .field("height", &CharacterController::height)
            .field("center", &Collider::center)
            .field("stepOffset", &CharacterController::stepOffset)
            .field("slopeLimit", &CharacterController::slopeLimit)
            .field("skinWidth", &CharacterController::skinWidth);
    });
} // namespace

// The larger horizontal scale sets the radius: 0.5 under scale (2, 1, -3) gives 1.5. The centre
// keeps the scale's sign, while step offset and skin width are not scaled at all.
CharacterSettings CharacterController::settings() const {
    const Vec3 s = transform().lossyScale();
    CharacterSettings out;
    out.radius = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    out.height = height * std::fabs(s.y);
    out.center = Vec3::scale(center, s);
    out.stepOffset = stepOffset;
    out.slopeLimit = slopeLimit;
    out.skinWidth = skinWidth;
    return out;
}

bool CharacterController::describeShape(Shape& out) const {
    // The capsule as navmesh geometry sees it; the world makes characters from settings().
    out = Shape::capsule(radius, height, center);
    return true;
}

CollisionFlags CharacterController::move(Vec3 motion) {
    if (!bodyId() || !isActiveAndEnabled()) return kCollidedNone;
    Physics& physics = engine().physics();
    physics.sync();
    const CollisionFlags flags = physics.world().moveCharacter(bodyId(), motion);
    // Only the position is taken from the pose, since the capsule stays upright whatever the
    // object's rotation.
    physics.writeBack(*this, physics.world().pose(bodyId()).position, nullptr);
    return flags;
}

bool CharacterController::isGrounded() const {
    return engine().physics().world().isGrounded(bodyId());
}

Vec3 CharacterController::velocity() const {
    return engine().physics().world().characterVelocity(bodyId());
}

CollisionFlags CharacterController::collisionFlags() const {
    return engine().physics().world().lastMoveFlags(bodyId());
}

} // namespace gloam
