/*
 * Connects the component to the physics system: its life cycle is reported to Physics, while
 * velocities and poses are read from the world through the body of the simulated collider. Moves
 * go the other way, through the object's transform. Without a simulated collider the body id is
 * empty, and the pose falls back to the transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace gloam {

namespace {
// Initialising this constant does the registration, so it happens during static initialisation
// without a call from elsewhere.
const bool registered = reflect<Rigidbody>("Rigidbody", [](TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
});
} // namespace

Rigidbody::~Rigidbody() {
    // The flag keeps a component that isn't listed from reaching for the engine as it is
    // destroyed.
    if (listed_) engine().physics().rigidbodyDestroyed(*this);
}

BodyId Rigidbody::body() const {
    return simulated_ ? simulated_->bodyId() : BodyId{};
}

void Rigidbody::onEnable() {
    engine().physics().rigidbodyEnabled(*this);
}

void Rigidbody::onDestroy() {
    engine().physics().rigidbodyDestroyed(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    // Set before applyRigidbody, which is handed this component and must find the new value.
    isKinematic = kinematic;
    Physics& physics = engine().physics();
    physics.sync();
    physics.applyRigidbody(*this, false);
}

Vec3 Rigidbody::velocity() const {
    return engine().physics().world().velocity(body());
}

void Rigidbody::setVelocity(Vec3 velocity) {
    engine().physics().world().setVelocity(body(), velocity);
}

Vec3 Rigidbody::angularVelocity() const {
    return engine().physics().world().angularVelocity(body());
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    engine().physics().world().setAngularVelocity(body(), degreesPerSecond);
}

Vec3 Rigidbody::position() const {
    const BodyId b = body();
    if (!b) return transform().position();
    // setPosition writes only to the transform, so sync runs before the world's pose is read.
    engine().physics().sync();
    return engine().physics().world().pose(b).position;
}

Quat Rigidbody::rotation() const {
    const BodyId b = body();
    if (!b) return transform().rotation();
    engine().physics().sync();
    return engine().physics().world().pose(b).rotation;
}

void Rigidbody::setPosition(Vec3 position) {
    // Moves the object, not the body directly, so this works without a collider too.
    transform().setPosition(position);
}

void Rigidbody::setRotation(Quat rotation) {
    transform().setRotation(rotation);
}

} // namespace gloam
