// The car's follow camera, the street lights it switches on, and its wheels posed from physics.

#include <optional>

#include <gtest/gtest.h>

#include "driving/car_cam.h"
#include "driving/car_lights.h"
#include "driving/wheel_pose_copy.h"
#include "platform/animation/animation.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace gloam::test {
namespace {

// Steps the engine by its fixed step and checks how three car components change the objects around
// them. A test adds its objects to a CarScene, sets their fields, calls ready() so that the
// components wake, and then runs frames. Gravity is off for the car, so its motion follows from
// the velocity or transform a test gives it.
void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.step(Time::kFixedStep);
}

// Built inside a construction scope, as a level loads: components wake once `ready()` closes it,
// with their fields set.
struct CarScene {
    Engine engine;
    // Members are built in this order, so the car is created inside the scope, and a scope still
    // open at the end closes before the engine is destroyed.
    std::optional<Engine::Construction> building{std::in_place, engine};
    SceneObject& car = engine.scene().createObject("Car");
    Rigidbody& body = car.addComponent<Rigidbody>();

    CarScene() {
        body.useGravity = false;
        car.addComponent<BoxCollider>().size = {2, 1, 4};
    }
    void ready() { building.reset(); }
};

TEST(CarParts, TheFollowCameraLeavesTheCarThenTrailsItAndTurnsTheWayItGoes) {
    CarScene s;
    SceneObject& rig = s.engine.scene().createObject("CameraRig", &s.car);
    rig.transform().setLocalPosition({0, 3, -8});
    SceneObject& eye = s.engine.scene().createObject("MainCamera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    CarCam& cam = rig.addComponent<CarCam>();
    s.ready();
    // The test set neither carCam nor car: by the end of the first frame the component has found
    // both and given up its parent.
    frames(s.engine, 1);
    EXPECT_EQ(rig.transform().parent(), nullptr);
    EXPECT_EQ(cam.carCam.get(), &eye);
    EXPECT_EQ(cam.car.get(), &s.car);

    // Still, it closes in on the car and looks where the car faces.
    s.car.transform().setRotation(Quat::euler(0, 90, 0));
    frames(s.engine, 200);
    EXPECT_NEAR(Vec3::distance(rig.transform().position(), s.car.transform().position()), 0, 0.05f);
    EXPECT_NEAR(Vec3::dot(rig.transform().forward(), {1, 0, 0}), 1, 1e-3f);

    // Moving faster than the threshold, it looks along the motion.
    s.body.setVelocity({0, 0, -5});
    frames(s.engine, 200);
    EXPECT_NEAR(Vec3::dot(rig.transform().forward(), {0, 0, -1}), 1, 1e-3f);
    EXPECT_LT(Vec3::distance(rig.transform().position(), s.car.transform().position()), 1);
}

TEST(CarParts, AStreetLightComesOnWithItsAnimationWhenSomethingDrivesIn) {
    CarScene s;
    AnimationClipDesc glow{"glow", 1, false, {}, {}, ""};
    SceneObject& lamp = s.engine.scene().createObject("Lamp");
    Animation& animation = lamp.addComponent<Animation>();
    animation.clip = &glow;
    // Off, so a clip playing at the end was started by the volume.
    animation.playAutomatically = false;
    SceneObject& volume = s.engine.scene().createObject("LampVolume");
    volume.transform().setPosition({0, 0, 20});
    BoxCollider& box = volume.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 2};
    volume.addComponent<CarLights>().lightToActivate = lamp.ref();
    s.ready();
    frames(s.engine, 1);
    // The test didn't switch the lamp off, so CarLights did that itself at the start.
    EXPECT_FALSE(lamp.activeSelf());

    // The car's front is at z = 2 and the volume begins at 19, so the 17 units between them take
    // 1.7 s at this speed.
    s.body.setVelocity({0, 0, 10});
    frames(s.engine, 100);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_TRUE(animation.isPlaying("glow"));
}

TEST(CarParts, VisibleWheelsTakeThePoseOfTheirPhysicsWheels) {
    CarScene s;
    SceneObject& ground = s.engine.scene().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {100, 1, 100};
    // The anchors sit at y = 2 - 1 = 1. Full suspension travel would put a wheel's centre at 0,
    // but the ground's top is at 0 and the radius is 0.4, so the centre is held at 0.4.
    s.car.transform().setPosition({0, 2, 0});
    WheelPoseCopy& copy = s.car.addComponent<WheelPoseCopy>();
    SceneObject* shown[2] = {};
    WheelCollider* physics[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& anchor = s.engine.scene().createObject("Suspension" + std::to_string(i), &s.car);
        anchor.transform().setLocalPosition({i == 0 ? -1.5f : 1.5f, -1, 2});
        physics[i] = &anchor.addComponent<WheelCollider>();
        physics[i]->radius = 0.4f;
        physics[i]->suspensionDistance = 1;
        physics[i]->steerAngle = 20;
        // Has no parent, so it doesn't follow the car unless WheelPoseCopy moves it.
        shown[i] = &s.engine.scene().createObject("Wheel" + std::to_string(i));
        copy.wheelObject.push_back(shown[i]->ref());
        copy.wheelCollider.push_back(physics[i]);
    }
    s.ready();
    ASSERT_EQ(copy.wheels.size(), 2u);
    // With the steering above, this speed gives the wheels a turn and a roll, so a copy that left
    // out the rotation would be noticed.
    s.body.setVelocity({0, 0, 2});
    frames(s.engine, 10);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Vec3 position;
        Quat rotation;
        physics[i]->worldPose(position, rotation);
        EXPECT_NEAR(Vec3::distance(shown[i]->transform().position(), position), 0, 1e-3f);
        EXPECT_NEAR(Quat::angle(shown[i]->transform().rotation(), rotation), 0, 0.1f);
        EXPECT_NEAR(position.y, 0.4f, 1e-3f) << "resting on the ground";
        EXPECT_GT(physics[i]->rollAngle(), 0);
    }
}

} // namespace
} // namespace gloam::test
