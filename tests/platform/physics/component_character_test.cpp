// The character controller component on floors, edges and walls.

#include <gtest/gtest.h>

#include "component_scene.h"

namespace gloam::test {
namespace {

// A 10 x 10 floor (top at y = 0) with a wall along x at z = 3.
struct Yard : ComponentScene {
    BoxCollider& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider& wall = box("Wall", {0, 1, 3.5f}, {10, 2, 1});
    CharacterController& player = character("Player", {0, 0.5f, 0});
    Walker& walker = player.object().addComponent<Walker>();
};

TEST(CharacterControllerComponent, StandsOnAFloorLosesItOffAnEdgeAndSlidesAlongAWall) {
    Yard s;
    s.steps(30);
    EXPECT_TRUE(s.player.isGrounded());
    EXPECT_TRUE(s.walker.lastFlags & kCollidedBelow);
    EXPECT_NEAR(s.player.transform().position().y, s.player.skinWidth, 0.03f);

    // Diagonally into the wall: stopped in z, still going in x.
    s.walker.velocity = {2, 0, 2};
    s.steps(75); // 3 m each way if nothing stopped it
    const Vec3 atWall = s.player.transform().position();
    EXPECT_NEAR(atWall.z, 3 - 0.4f - s.player.skinWidth, 0.05f);
    EXPECT_GT(atWall.x, 2.8f);
    EXPECT_TRUE(s.walker.lastFlags & kCollidedSides);
    EXPECT_TRUE(s.player.isGrounded());
    EXPECT_NEAR(s.player.velocity().x, 2, 0.1f);
    EXPECT_NEAR(s.player.velocity().z, 0, 0.1f);

    // On along x, off the edge at x = 5.
    s.walker.velocity = {4, 0, 0};
    s.steps(40);
    EXPECT_FALSE(s.player.isGrounded());
    EXPECT_FALSE(s.player.collisionFlags() & kCollidedBelow);
    EXPECT_GT(s.player.transform().position().x, 5.4f);
}

TEST(CharacterControllerComponent, MovingTheObjectInCodePlacesIt) {
    Yard s;
    s.steps(10);
    s.player.transform().setPosition({-3, 0.2f, -3});
    s.player.move({0, -0.5f, 0});
    const Vec3 p = s.player.transform().position();
    EXPECT_NEAR(p.x, -3, 1e-3f);
    EXPECT_NEAR(p.z, -3, 1e-3f);
    EXPECT_TRUE(s.player.isGrounded());
    // A ray sees it where it stands.
    const auto hit = s.physics().raycast({-3, 1, -8}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &s.player);
}

TEST(CharacterControllerComponent, ADisabledControllerDoesNotMove) {
    Yard s;
    s.steps(10);
    const Vec3 before = s.player.transform().position();
    s.player.setEnabled(false);
    EXPECT_EQ(s.player.move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(s.player.transform().position(), before);
    EXPECT_FALSE(s.physics().raycast({0, 1, -8}, {0, 0, 1}, 9));
}

} // namespace
} // namespace gloam::test
