#include "physics_scene.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gloam::test {
namespace {

constexpr float kSkin = 0.01f;
// The downward speed a walking player keeps while grounded, so the ground is felt each move.
constexpr float kStick = -2.0f;

// A slope of `degrees` rising towards +z whose foot is the line z = footZ on the floor.
BodyId ramp(PhysicsScene& s, float degrees, float footZ, float length = 6) {
    const float a = degrees * kDeg2Rad;
    const Vec3 normal{0, std::cos(a), -std::sin(a)};
    const Vec3 along{0, std::sin(a), std::cos(a)};
    const Vec3 centre = Vec3{0, 0, footZ} - normal * 0.5f + along * (length / 2);
    return s.box(centre, {3, 0.5f, length / 2}, 0, 0, Quat::euler(-degrees, 0, 0));
}

TEST(CharacterController, FallsToAFloorAndStandsOnIt) {
    PhysicsScene s;
    s.floor();
    const BodyId c = s.character({0, 1, 0});
    EXPECT_FALSE(s.world.isGrounded(c));
    for (int i = 0; i < 20; ++i)
        s.walk(c, {0, -5, 0});
    EXPECT_TRUE(s.world.isGrounded(c));
    EXPECT_TRUE(s.world.lastMoveFlags(c) & kCollidedBelow);
    EXPECT_NEAR(s.position(c).y, kSkin, 2e-3f);
    // Standing still, even without pressing down, it still feels the floor.
    s.walk(c, {0, 0, 0});
    EXPECT_TRUE(s.world.isGrounded(c));
    EXPECT_NEAR(s.position(c).y, kSkin, 2e-3f);
    // Walking keeps it on the floor at the floor's height.
    for (int i = 0; i < 50; ++i)
        s.walk(c, {3, kStick, 4});
    EXPECT_TRUE(s.world.isGrounded(c));
    EXPECT_NEAR(s.position(c).y, kSkin, 2e-3f);
    EXPECT_NEAR(s.position(c).x, 3, 0.01f);
    EXPECT_NEAR(s.position(c).z, 4, 0.01f);
    const Vec3 v = s.world.characterVelocity(c);
    EXPECT_NEAR(v.x, 3, 0.01f);
    EXPECT_NEAR(v.z, 4, 0.01f);
}

TEST(CharacterController, LosesGroundOffAnEdge) {
    PhysicsScene s;
    s.floor();
    s.box({-5, 1.5f, 0}, {5, 0.5f, 5}); // a platform with its top at y = 2, its edge at x = 0
    const BodyId c = s.character({-1, 2, 0});
    s.walk(c, {0, kStick, 0});
    ASSERT_TRUE(s.world.isGrounded(c));
    bool lost = false;
    float xWhenLost = 0;
    for (int i = 0; i < 30 && !lost; ++i) {
        s.walk(c, {3, kStick, 0});
        if (!s.world.isGrounded(c)) {
            lost = true;
            xWhenLost = s.position(c).x;
        }
    }
    ASSERT_TRUE(lost);
    // Its round bottom holds on to the edge until its middle is a radius past it.
    EXPECT_GT(xWhenLost, 0.0f);
    EXPECT_LT(xWhenLost, 0.4f + 0.1f);
    const float y = s.position(c).y;
    s.walk(c, {3, -5, 0});
    EXPECT_LT(s.position(c).y, y - 0.05f);
}

TEST(CharacterController, SlidesAlongAWallInsteadOfPassingIt) {
    PhysicsScene s;
    s.floor();
    s.box({0, 1.5f, 2}, {10, 1.5f, 0.05f}); // a thin wall at z = 2
    const BodyId c = s.character({0, 0, 0});
    for (int i = 0; i < 50; ++i) {
        const CollisionFlags flags = s.world.moveCharacter(c, Vec3{7.07f, kStick, 7.07f} * kStep);
        s.step();
        ASSERT_LT(s.position(c).z, 2 - 0.05f - 0.4f + 1e-3f) << "step " << i;
        if (s.position(c).z > 1.5f) {
            EXPECT_TRUE(flags & kCollidedSides);
        }
    }
    // Along the wall it kept its sideways speed.
    EXPECT_NEAR(s.position(c).x, 50 * 7.07f * kStep, 0.05f);
    EXPECT_NEAR(s.position(c).z, 2 - 0.05f - 0.4f - kSkin, 0.01f);
}

TEST(CharacterController, NeverPassesThroughAWall) {
    struct Case {
        float thickness, speed;
    };
    for (const Case c : {Case{0.02f, 10}, Case{0.1f, 10}, Case{0.02f, 60}, Case{0.5f, 200}}) {
        SCOPED_TRACE(cat("wall ", c.thickness, " thick at ", c.speed, " m/s"));
        PhysicsScene s;
        s.floor(600);
        s.box({0, 1.5f, 3}, {500, 1.5f, c.thickness / 2});
        const BodyId ch = s.character({0, 0, 0});
        for (int i = 0; i < 60; ++i)
            s.walk(ch, {0, kStick, c.speed});
        EXPECT_NEAR(s.position(ch).z, 3 - c.thickness / 2 - 0.4f - kSkin, 0.01f);
        // Also when the wall is met head-on in a corner.
        s.world.setPose(ch, {0, 0, 0}, Quat::identity());
        for (int i = 0; i < 60; ++i)
            s.walk(ch, {c.speed, kStick, c.speed});
        EXPECT_LT(s.position(ch).z, 3 - c.thickness / 2 - 0.4f + 1e-3f);
    }
}

TEST(CharacterController, ClimbsStepsUpToItsStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.3f, true}, Case{0.38f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(cat("step ", c.height));
        PhysicsScene s;
        s.floor();
        s.box({0, c.height / 2, 5}, {3, c.height / 2, 3}); // the step's face at z = 2
        const BodyId ch = s.character({0, 0, 0}, 0, 0.4f);
        for (int i = 0; i < 100; ++i)
            s.walk(ch, {0, kStick, 2});
        if (c.climbs) {
            EXPECT_GT(s.position(ch).z, 2.5f);
            EXPECT_NEAR(s.position(ch).y, c.height + kSkin, 5e-3f);
        } else {
            EXPECT_LT(s.position(ch).z, 2.0f);
            EXPECT_NEAR(s.position(ch).y, kSkin, 5e-3f);
        }
        EXPECT_TRUE(s.world.isGrounded(ch));
    }
}

TEST(CharacterController, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool walksUp;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{70, false}}) {
        SCOPED_TRACE(cat("slope ", c.degrees));
        PhysicsScene s;
        s.floor();
        ramp(s, c.degrees, 1, 12);
        const BodyId ch = s.character({0, 0, 0}, 0, 0.4f, 45);
        float highest = 0;
        int airborne = 0;
        for (int i = 0; i < 150; ++i) {
            s.walk(ch, {0, kStick, 3});
            highest = std::max(highest, s.position(ch).y);
            airborne += !s.world.isGrounded(ch);
        }
        EXPECT_LE(airborne, 1); // the first move, before it has felt the floor
        if (c.walksUp) {
            EXPECT_GT(highest, 1.5f);
        } else {
            EXPECT_LT(highest, 0.05f);
            EXPECT_LT(s.position(ch).z, 1.0f);
        }
    }
}

TEST(CharacterController, SlidesDownASteepSlopeItLandsOn) {
    PhysicsScene s;
    s.floor();
    ramp(s, 60, 0, 8);
    const BodyId ch = s.character({0, 3.5f, 1.5f});
    for (int i = 0; i < 100; ++i)
        s.walk(ch, {0, -5, 0});
    EXPECT_LT(s.position(ch).z, 0.5f); // it went down the slope, towards its foot
    EXPECT_LT(s.position(ch).y, 0.05f);
}

TEST(CharacterController, IsPushedOutOfACollider) {
    PhysicsScene s;
    s.floor();
    s.box({1, 1, 0}, {0.5f, 1, 0.5f});
    const BodyId ch = s.character({0.3f, 0, 0});
    s.walk(ch, {0, kStick, 0});
    // The box's face is at x = 0.5; the capsule ends up clear of it.
    EXPECT_LT(s.position(ch).x, 0.5f - 0.4f + 1e-3f);
    EXPECT_NEAR(s.position(ch).z, 0, 1e-3f);
}

TEST(CharacterController, IsStoppedByBodiesAndOtherCharacters) {
    PhysicsScene s;
    s.floor();
    const BodyId crate = s.dynamicBox({0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, 0, 1000);
    const BodyId ch = s.character({0, 0, 0});
    for (int i = 0; i < 60; ++i)
        s.walk(ch, {0, kStick, 3});
    EXPECT_NEAR(s.position(ch).z, 2.5f - 0.4f - kSkin, 0.01f);
    EXPECT_NEAR(s.position(crate).z, 3, 0.01f);

    const BodyId other = s.character({3, 0, s.position(ch).z});
    for (int i = 0; i < 60; ++i)
        s.walk(other, {-3, kStick, 0});
    EXPECT_NEAR(s.position(other).x, 0.8f + kSkin, 0.01f);
}

// A square in the plane through `corner` spanned by u and v, facing u × v.
std::shared_ptr<TriangleMesh> quad(Vec3 corner, Vec3 u, Vec3 v) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {corner, corner + u, corner + u + v, corner + v};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST(CharacterController, WalksOnMeshesAndIsStoppedByThem) {
    PhysicsScene s;
    BodyDesc d;
    d.shape = Shape::triangleMesh(quad({-20, 0, -20}, {0, 0, 40}, {40, 0, 0}));
    s.world.addBody(d);
    d.shape = Shape::triangleMesh(quad({-20, 0, 3}, {40, 0, 0}, {0, 3, 0}));
    s.world.addBody(d);
    const BodyId ch = s.character({0, 0.5f, 0});
    for (int i = 0; i < 100; ++i)
        s.walk(ch, {0, kStick, 4});
    EXPECT_TRUE(s.world.isGrounded(ch));
    EXPECT_NEAR(s.position(ch).y, kSkin, 2e-3f);
    EXPECT_NEAR(s.position(ch).z, 3 - 0.4f - kSkin, 0.01f);
}

TEST(CharacterController, IsHitByRays) {
    PhysicsScene s;
    s.floor();
    const BodyId ch = s.character({0, 0, 5}, 99);
    auto hit = s.world.raycast({0, 1, 0}, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ch);
    EXPECT_EQ(hit->user, 99u);
    EXPECT_NEAR(hit->distance, 4.6f, 1e-4f);
}

TEST(CharacterController, DisabledOrMissingControllersDoNothing) {
    PhysicsScene s;
    s.floor();
    const BodyId ch = s.character({0, 0, 0});
    s.world.setEnabled(ch, false);
    EXPECT_EQ(s.world.moveCharacter(ch, {1, 0, 0}), kCollidedNone);
    EXPECT_NEAR(s.position(ch).x, 0, 1e-6f);
    s.world.removeBody(ch);
    EXPECT_EQ(s.world.moveCharacter(ch, {1, 0, 0}), kCollidedNone);
    EXPECT_FALSE(s.world.isGrounded(ch));
    // A plain box is not a character.
    const BodyId box = s.box({0, 3, 0}, {1, 1, 1});
    EXPECT_EQ(s.world.moveCharacter(box, {1, 0, 0}), kCollidedNone);
}

} // namespace
} // namespace gloam::test
