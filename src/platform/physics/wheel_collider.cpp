/*
 * Poses a wheel from a ray cast down from its anchor. No suspension state is stored: worldPose and
 * isGrounded each cast again through hang. What lasts between steps is the roll angle, which
 * fixedUpdate advances from the body's velocity and worldPose turns into rotation.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {
const bool registered = reflect<WheelCollider>("WheelCollider", [](TypeBuilder<WheelCollider>& t) {
    t.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("steerAngle", &WheelCollider::steerAngle);
});
} // namespace

float WheelCollider::hang(bool& grounded) const {
    const Transform& t = transform();
    const Vec3 anchor = t.transformPoint(center);
    const Vec3 down = t.rotation() * Vec3::down();
    const float travel = std::max(0.0f, suspensionDistance);
    // The ray reaches the wheel's lowest point at full travel. With travel 0.3 and radius 0.5 it
    // is 0.8 long: a hit at 0.6 puts the centre 0.1 below the anchor, and one at 0.4 clamps to 0.
    const auto hit = engine().physics().raycast(anchor, down, travel + std::max(0.0f, radius));
    grounded = hit.has_value();
    if (!hit) return travel;
    return mathf::clamp(hit->distance - radius, 0.0f, travel);
}

void WheelCollider::worldPose(Vec3& position, Quat& rotation) const {
    bool grounded = false;
    const float below = hang(grounded);
    const Transform& t = transform();
    position = t.transformPoint(center) + t.rotation() * Vec3::down() * below;
    rotation = t.rotation() * Quat::euler(rollAngle_, steerAngle, 0);
}

bool WheelCollider::isGrounded() const {
    bool grounded = false;
    hang(grounded);
    return grounded;
}

void WheelCollider::fixedUpdate() {
    const Rigidbody* body = getComponentInParent<Rigidbody>();
    if (!body || radius <= 0) return;
    const Vec3 rolling = transform().rotation() * Quat::euler(0, steerAngle, 0) * Vec3::forward();
    const float speed = Vec3::dot(body->velocity(), rolling);
    // At 10 m/s with radius 0.5 and a step of 0.02 s, this is 0.4 radians, about 22.9 degrees.
    // Moving backwards gives a negative step, which repeat wraps.
    const float degrees = speed / radius * kRad2Deg * engine().time().fixedDeltaTime();
    rollAngle_ = mathf::repeat(rollAngle_ + degrees, 360);
}

} // namespace gloam
