/*
 * Gives single bodies their settings, runs the world for a known number of 0.02 s steps and
 * compares position and velocity with simple mechanics or a resting height. Fifty steps make one
 * second, which turns the loop counts into times. Other tests change a body between steps, or use
 * removed ids and unusable settings, and check that the world carries on with sensible values.
 */
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloam::test {
namespace {

TEST(RigidBody, FallsUnderGravityAndRestsOnTheFloor) {
    PhysicsScene s;
    s.floor();
    const BodyId crate = s.dynamicBox({0, 5, 0}, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 25; ++i)
        s.step();
    // Half a second of free fall: 9.81 / 2 × 0.5² = 1.23 below the start.
    EXPECT_NEAR(s.position(crate).y, 5 - 1.23f, 0.05f);
    EXPECT_NEAR(s.world.velocity(crate).y, -9.81f * 0.5f, 0.1f);
    // Four more seconds, far longer than the fall needs, so the crate has settled with its centre
    // at its half height.
    for (int i = 0; i < 200; ++i)
        s.step();
    EXPECT_NEAR(s.position(crate).y, 0.5f, 0.02f);
}

TEST(RigidBody, AKinematicBoardFallsOnceMadeDynamic) {
    PhysicsScene s;
    s.floor();
    BodyDesc d;
    d.shape = Shape::box({1, 0.05f, 0.2f});
    d.motion = Motion::Kinematic;
    d.position = {0, 3, 0};
    const BodyId board = s.world.addBody(d);
    for (int i = 0; i < 20; ++i)
        s.step();
    // Gravity must not move a kinematic body at all, hence the very small tolerance.
    EXPECT_NEAR(s.position(board).y, 3, 1e-5f);
    s.world.setMotion(board, Motion::Dynamic);
    EXPECT_EQ(s.world.motion(board), Motion::Dynamic);
    for (int i = 0; i < 20; ++i)
        s.step();
    // 0.4 s of fall is about 0.78, which puts the board near 2.2, clearly below the limit.
    EXPECT_LT(s.position(board).y, 2.5f);
    for (int i = 0; i < 200; ++i)
        s.step();
    EXPECT_NEAR(s.position(board).y, 0.05f, 0.02f);
}

TEST(RigidBody, KinematicBodiesPushDynamicOnes) {
    PhysicsScene s;
    s.floor();
    BodyDesc d;
    d.shape = Shape::box({0.5f, 0.5f, 2});
    d.motion = Motion::Kinematic;
    d.position = {-2, 0.5f, 0};
    const BodyId pusher = s.world.addBody(d);
    const BodyId crate = s.dynamicBox({0, 0.5f, 0}, {0.4f, 0.4f, 0.4f});
    for (int i = 0; i < 100; ++i) {
        // The pusher advances 0.02 a step and meets the crate when its centre is at -0.9. It ends
        // at -0.02 with its face at 0.48, so a crate 0.4 deep on each side should be near 0.88;
        // the limit below is looser.
        s.world.setPose(pusher, {-2 + 0.02f * i, 0.5f, 0}, Quat::identity());
        s.step();
    }
    EXPECT_GT(s.position(crate).x, 0.4f);
}

TEST(RigidBody, FrozenAxesStayPut) {
    PhysicsScene s;
    BodyDesc d;
    d.shape = Shape::box({0.5f, 0.5f, 0.5f});
    d.motion = Motion::Dynamic;
    d.useGravity = false;
    d.freeze = Freeze::positionY | Freeze::positionZ | Freeze::rotation;
    const BodyId car = s.world.addBody(d);
    s.world.setVelocity(car, {2, 3, 4});
    s.world.setAngularVelocity(car, {90, 90, 90});
    // Read before any step, so the frozen parts must be dropped when the velocity is set, not
    // during the next step.
    EXPECT_EQ(s.world.velocity(car), (Vec3{2, 0, 0}));
    for (int i = 0; i < 50; ++i)
        s.step();
    const Pose p = s.world.pose(car);
    // One second at the remaining speed of 2.
    EXPECT_NEAR(p.position.x, 2, 1e-3f);
    EXPECT_NEAR(p.position.y, 0, 1e-6f);
    EXPECT_NEAR(p.position.z, 0, 1e-6f);
    EXPECT_NEAR(Quat::angle(p.rotation, Quat::identity()), 0, 1e-3f);

    // Freezing everything later stops it where it is.
    s.world.setFreeze(car, Freeze::all);
    for (int i = 0; i < 10; ++i)
        s.step();
    EXPECT_NEAR(s.world.pose(car).position.x, 2, 1e-3f);
}

TEST(RigidBody, GravityCanBeSwitchedOffAndDragSlowsIt) {
    PhysicsScene s;
    BodyDesc d;
    d.shape = Shape::sphere(0.5f);
    d.motion = Motion::Dynamic;
    d.useGravity = false;
    d.drag = 1;
    const BodyId ball = s.world.addBody(d);
    s.world.setVelocity(ball, {0, 0, 10});
    s.step();
    // One step of drag 1: v = 10 / (1 + 0.02).
    EXPECT_NEAR(s.world.velocity(ball).z, 10 / 1.02f, 1e-3f);
    EXPECT_NEAR(s.world.velocity(ball).y, 0, 1e-6f);
    s.world.setUseGravity(ball, true);
    s.step();
    // One step of gravity adds about -0.2, so the limit allows for drag.
    EXPECT_LT(s.world.velocity(ball).y, -0.1f);
}

TEST(RigidBody, PosesSetByCodeTakeEffectAtOnce) {
    PhysicsScene s;
    const BodyId crate = s.dynamicBox({0, 5, 0}, {0.5f, 0.5f, 0.5f});
    const Quat turn = Quat::euler(0, 90, 0);
    s.world.setPose(crate, {3, 4, 5}, turn);
    const Pose p = s.world.pose(crate);
    // No step has run since the pose was set, and the ray below must find the crate at its new
    // place too.
    EXPECT_EQ(p.position, (Vec3{3, 4, 5}));
    EXPECT_NEAR(Quat::angle(p.rotation, turn), 0, 1e-3f);
    EXPECT_TRUE(s.world.raycast({3, 10, 5}, Vec3::down(), 10));
}

TEST(RigidBody, TheColliderCentreIsTheBodysOffset) {
    PhysicsScene s;
    s.floor();
    BodyDesc d;
    // The collider's centre is one unit above the object, so the box starts at y = 3.
    d.shape = Shape::box({0.5f, 0.5f, 0.5f}, {0, 1, 0});
    d.motion = Motion::Dynamic;
    d.position = {0, 2, 0};
    const BodyId crate = s.world.addBody(d);
    for (int i = 0; i < 200; ++i)
        s.step();
    // The box rests on the floor, so the object sits a unit below the box's centre.
    EXPECT_NEAR(s.position(crate).y, 0.5f - 1, 0.02f);
}

TEST(RigidBody, StaleIdsAreHarmless) {
    PhysicsScene s;
    const BodyId gone = s.dynamicBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 5);
    s.world.removeBody(gone);
    const BodyId next = s.dynamicBox({1, 0, 0}, {0.5f, 0.5f, 0.5f}, 6);
    EXPECT_EQ(next.index, gone.index);    // the slot is reused ...
    EXPECT_FALSE(s.world.contains(gone)); // ... but the old id does not reach it
    // These calls use an id whose slot now belongs to another body. They must do nothing; in
    // particular, the second removal must not free the reused slot.
    s.world.setPose(gone, {9, 9, 9}, Quat::identity());
    s.world.setVelocity(gone, {1, 1, 1});
    s.world.removeBody(gone);
    EXPECT_TRUE(s.world.contains(next));
    EXPECT_EQ(s.world.userValue(next), 6u);
    // A stale id reads as user value 0, so 0 alone does not tell a missing body from one added
    // without a value.
    EXPECT_EQ(s.world.userValue(gone), 0u);
    EXPECT_EQ(s.position(next), (Vec3{1, 0, 0}));
    EXPECT_FALSE(s.world.contains(BodyId{}));
}

TEST(RigidBody, BadSettingsAreRepairedNotFatal) {
    PhysicsScene s;
    BodyDesc d;
    d.shape = Shape::box({-1, 0, NAN});
    d.motion = Motion::Dynamic;
    d.mass = -3;
    // Out of range for a layer; it reads back as 0 below.
    d.layer = 40;
    d.position = {NAN, 0, 0};
    const BodyId odd = s.world.addBody(d);
    EXPECT_TRUE(s.world.contains(odd));
    EXPECT_EQ(s.world.layer(odd), 0);
    auto empty = std::make_shared<TriangleMesh>();
    empty->vertices = {{0, 0, 0}};
    // Four indices make one triangle and a leftover, and 5 and 7 point past the single vertex.
    empty->indices = {0, 5, 7, 1};
    // Clears the bad values above so that only the mesh is at fault in the second body.
    d = {};
    d.shape = Shape::triangleMesh(empty);
    d.motion = Motion::Dynamic; // meshes stay static
    const BodyId mesh = s.world.addBody(d);
    EXPECT_EQ(s.world.motion(mesh), Motion::Static);
    for (int i = 0; i < 5; ++i)
        s.step();
    // Calls the world directly because the scene's `step` has a fixed length. Nothing is compared
    // after the steps; getting through them with both odd bodies present is the check.
    s.world.step(-1);
    s.world.step(NAN);
}

} // namespace
} // namespace gloam::test
