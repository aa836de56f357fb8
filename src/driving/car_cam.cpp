/*
 * Eases this object's pose towards the car's in each physics step. awake() must take the parent as
 * the car before start() detaches from it, since afterwards only the stored reference links the
 * two; with no parent, fixedUpdate() does nothing.
 */
#include "driving/car_cam.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace gloam {

void CarCam::awake() {
    // By its tag: at load the camera itself may not have woken yet.
    if (SceneObject* main = engine().scene().findWithTag("MainCamera")) carCam = main->ref();
    rootNode = object().ref();
    if (SceneObject* parent = transform().parent()) {
        car = parent->ref();
        carPhysics = parent->getComponent<Rigidbody>();
    }
}

void CarCam::start() {
    transform().setParent(nullptr);
}

void CarCam::fixedUpdate() {
    SceneObject* root = rootNode.get();
    const SceneObject* target = car.get();
    if (!root || !target) return;
    const float dt = engine().time().fixedDeltaTime();
    Transform& node = root->transform();
    // Closes a share of the remaining gap: stickiness 10 and a step of 0.02 seconds close a fifth
    // of it.
    node.setPosition(Vec3::lerp(node.position(), target->transform().position(), cameraStickiness * dt));

    const Rigidbody* physics = carPhysics.get();
    const Vec3 velocity = physics ? physics->velocity() : Vec3{};
    // A velocity near zero has no steady direction to follow; a car without a Rigidbody counts as
    // still.
    const Vec3 look =
        velocity.magnitude() < rotationThreshold ? target->transform().forward() : velocity.normalized();
    node.setRotation(Quat::slerp(node.rotation(), Quat::lookRotation(look), cameraRotationSpeed * dt));
}

namespace {
const bool registered = reflect<CarCam>("CarCam", [](TypeBuilder<CarCam>& t) {
    t.field("rotationThreshold", &CarCam::rotationThreshold)
        .field("cameraStickiness", &CarCam::cameraStickiness)
        .field("cameraRotationSpeed", &CarCam::cameraRotationSpeed);
});
} // namespace

} // namespace gloam
