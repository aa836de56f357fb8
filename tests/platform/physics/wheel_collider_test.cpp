// Physics wheels: where the suspension puts a wheel over the ground, and how it steers and rolls.

#include <gtest/gtest.h>

#include "component_scene.h"
#include "platform/physics/wheel_collider.h"

namespace gloam::test {
namespace {

// A car body floating above the 100 x 100 floor, with one wheel whose anchor is at the car's origin.
struct WheelScene : ComponentScene {
    BoxCollider& ground = floor();
    SceneObject& car = object("Car", {0, 1.5f, 0});
    Rigidbody& body = car.addComponent<Rigidbody>();
    BoxCollider& chassis = car.addComponent<BoxCollider>();
    SceneObject& wheelObject = object("Wheel", {1, 1, 2}, &car);
    WheelCollider& wheel = wheelObject.addComponent<WheelCollider>();

    WheelScene() {
        body.useGravity = false;
        chassis.center = {0, 1, 0}; // well above the wheel, clear of the floor
        chassis.size = {1, 0.2f, 1};
        wheel.radius = 0.4f;
        wheel.suspensionDistance = 0.5f;
    }
};

TEST(WheelCollider, TheSuspensionSitsTheWheelOnTheGroundWithinItsTravel) {
    struct Case {
        const char* what;
        float anchorHeight; // above the floor's top
        float centreHeight; // where the wheel's centre sits
        bool grounded;
    };
    const Case cases[] = {
        {"ground within the travel: the wheel rests on it", 0.6f, 0.4f, true},
        {"ground near the end of the travel: the suspension is nearly out", 0.85f, 0.4f, true},
        {"ground too close: the suspension is fully in", 0.2f, 0.2f, true},
        {"no ground in reach: the wheel hangs at full travel", 2, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WheelScene s;
        s.car.transform().setPosition({0, c.anchorHeight, 0});
        s.wheelObject.transform().setLocalPosition({1, 0, 2});
        s.steps(1);
        Vec3 position;
        Quat rotation;
        s.wheel.worldPose(position, rotation);
        EXPECT_NEAR(position.y, c.centreHeight, 1e-3f);
        EXPECT_NEAR(position.x, 1, 1e-4f);
        EXPECT_NEAR(position.z, 2, 1e-4f);
        EXPECT_EQ(s.wheel.isGrounded(), c.grounded);
    }
}

TEST(WheelCollider, TheWheelFollowsTheTiltedCarAlongItsOwnDownAxis) {
    WheelScene s;
    s.car.transform().setPositionAndRotation({0, 20, 0}, Quat::euler(0, 0, 90));
    s.wheel.center = {0, 0.2f, 0};
    Vec3 position;
    Quat rotation;
    s.wheel.worldPose(position, rotation);
    // The car's down is world +x after a quarter turn about z: anchor 0.2 along it, then full travel.
    const Vec3 anchor = s.wheelObject.transform().transformPoint({0, 0.2f, 0});
    const Vec3 down = s.car.transform().rotation() * Vec3::down();
    EXPECT_NEAR(Vec3::distance(position, anchor + down * 0.5f), 0, 1e-4f);
    EXPECT_NEAR(Quat::angle(rotation, s.car.transform().rotation()), 0, 1e-2f);
}

TEST(WheelCollider, ItRollsWithTheBodyAlongItsHeadingAndTurnsByItsSteerAngle) {
    // How far a wheel rolls in 50 physics steps (1 s), once the scene has started.
    const auto rolledInASecond = [](WheelScene& scene) {
        scene.steps(1);
        const float before = scene.wheel.rollAngle();
        scene.steps(50);
        return mathf::repeat(scene.wheel.rollAngle() - before, 360);
    };
    WheelScene s;
    s.body.setVelocity({0, 0, 2});
    EXPECT_NEAR(rolledInASecond(s), 5 * kRad2Deg, 0.5f); // 2 m/s on a 0.4 m wheel: 5 radians

    // Sideways motion does not roll it; a steered wheel faces its steer angle.
    WheelScene side;
    side.body.setVelocity({3, 0, 0});
    EXPECT_NEAR(rolledInASecond(side), 0, 0.5f);
    side.wheel.steerAngle = 30;
    Vec3 position;
    Quat rotation;
    side.wheel.worldPose(position, rotation);
    EXPECT_NEAR(Vec3::dot(rotation * Vec3::forward(), Quat::euler(0, 30, 0) * Vec3::forward()), 1, 1e-4f);

    // Steered wheels roll with the part of the motion along their heading.
    WheelScene steered;
    steered.wheel.steerAngle = 90;
    steered.body.setVelocity({0.4f, 0, 0});
    EXPECT_NEAR(rolledInASecond(steered), kRad2Deg, 0.5f); // 1 radian
}

} // namespace
} // namespace gloam::test
