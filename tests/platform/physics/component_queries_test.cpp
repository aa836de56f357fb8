// Queries through the physics service, on scenes of collider components.

#include <gtest/gtest.h>

#include "component_scene.h"
#include "platform/ui/pointer_system.h"

namespace gloam::test {
namespace {

constexpr int kHiddenLayer = 9;

// Along +z from the origin: a trigger volume at z = 2, a box on a hidden layer at z = 4, a box at
// z = 6 and another at z = 10 (each 1 m deep).
struct Corridor : ComponentScene {
    BoxCollider& volume = trigger("Volume", {0, 0, 2}, {2, 2, 1});
    BoxCollider& hidden = box("Hidden", {0, 0, 4}, {1, 1, 1}, kHiddenLayer);
    BoxCollider& nearBox = box("Near", {0, 0, 6}, {1, 1, 1});
    BoxCollider& farBox = box("Far", {0, 0, 10}, {1, 1, 1});
};

TEST(PhysicsService, RaysHitTheNearestColliderTheirMaskAndLengthAllow) {
    Corridor s;
    const uint32_t withoutHidden = kDefaultQueryMask & ~(1u << kHiddenLayer);
    struct Case {
        const char* what;
        float length;
        uint32_t mask;
        const char* hit; // null: nothing
        float distance;
    };
    const Case cases[] = {
        {"every layer: the hidden box first, through the trigger", 100, kDefaultQueryMask, "Hidden", 3.5f},
        {"hidden layer masked out", 100, withoutHidden, "Near", 5.5f},
        {"too short to reach the near box", 5, withoutHidden, nullptr, 0},
        {"too short to reach anything but the trigger", 2.5f, kDefaultQueryMask, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = s.physics().raycast({0, 0, 0}, {0, 0, 1}, c.length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.hit);
        EXPECT_EQ(hit->collider->object().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
    // Linecasts and sphere casts pass through the trigger too; overlaps leave it out.
    const auto line = s.physics().linecast({0, 0, 0}, {0, 0, 8}, withoutHidden);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->object->name(), "Near");
    EXPECT_FALSE(s.physics().linecast({0, 0, 0}, {0, 0, 3}));
    const auto sphere = s.physics().sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, withoutHidden);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->object->name(), "Near");
    std::vector<Collider*> touching;
    s.physics().overlapSphere({0, 0, 2}, 0.5f, touching);
    EXPECT_TRUE(touching.empty());
    s.physics().overlapSphere({0, 0, 6}, 0.7f, touching);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0], &s.nearBox);
}

TEST(PhysicsService, WhatCodeChangesIsSeenByTheNextQueryWithoutAStep) {
    Corridor s;
    const uint32_t withoutHidden = kDefaultQueryMask & ~(1u << kHiddenLayer);
    // Moving the near box out of the way...
    s.nearBox.transform().setPosition({5, 0, 6});
    auto hit = s.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, withoutHidden);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Far");
    // ... putting the hidden box on a visible layer ...
    s.hidden.object().setLayer(0);
    hit = s.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, withoutHidden);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Hidden");
    // ... on the one that queries skip by default ...
    s.hidden.object().setLayer(kIgnoreRaycastLayer);
    hit = s.physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Far");
    // ... growing the far box, scaling its parent-less object, disabling and deactivating.
    s.farBox.size = {1, 1, 3};
    s.steps(1); // fields are read at the step
    hit = s.physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    s.farBox.transform().setLocalScale({1, 1, 2});
    hit = s.physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
    s.farBox.setEnabled(false);
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}));
    s.farBox.setEnabled(true);
    EXPECT_TRUE(s.physics().raycast({0, 0, 0}, {0, 0, 1}));
    s.farBox.object().setActive(false);
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(PhysicsService, ASceneOfNestedCollidersClosesCleanly) {
    // Children leave their parents as a closing scene takes them apart: their colliders, already
    // out of the world, must not be queued to move (the memory checker sees it if they are).
    ComponentScene s;
    SceneObject& door = s.object("Door", {0, 0, 5});
    SceneObject& wing = s.object("Wing", {1, 0, 5}, &door);
    wing.addComponent<BoxCollider>();
    s.box("Wall", {0, 0, 10}, {4, 4, 1});
    s.steps(1);

    auto next = std::make_unique<Scene>(s.engine, "next");
    next->createObject("Floor").addComponent<BoxCollider>().size = {10, 1, 10};
    s.engine.replaceSceneNow(std::move(next));
    s.steps(2);
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(s.physics().raycast({0, 5, 0}, {0, -1, 0}));
}

TEST(PhysicsService, CollidersAddedInCodeTakeTheFieldsSetRightAfter) {
    ComponentScene s;
    SceneObject& o = s.object("Late", {0, 0, 5});
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.radius = 2;
    sphere.center = {0, 0, -1};
    const auto hit = s.physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
    const Bounds b = sphere.bounds();
    EXPECT_NEAR(b.min.z, 2.0f, 0.05f);
    EXPECT_NEAR(b.max.x, 2.0f, 0.05f);
}

TEST(PhysicsService, SphereCastDownReturnsASlopesNormal) {
    ComponentScene s;
    BoxCollider& slope = s.box("Slope", {0, 0, 0}, {10, 1, 10});
    slope.transform().setEulerAngles({30, 0, 0});
    const auto hit = s.physics().sphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &slope);
    const Vec3 expected = Quat::euler(30, 0, 0) * Vec3::up();
    EXPECT_NEAR(hit->normal.x, expected.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, expected.y, 1e-3f);
    EXPECT_NEAR(hit->normal.z, expected.z, 1e-3f);
}

TEST(PhysicsService, PointerPicksWorldObjectsTriggersIncluded) {
    ComponentScene s;
    s.trigger("Grip", {0, 0, 3}, {1, 1, 1});
    s.box("Wall", {0, 0, 6}, {4, 4, 1});
    WorldPicker* picker = s.engine.pointer().worldPicker();
    ASSERT_NE(picker, nullptr);
    auto pick = picker->pick({{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->object->name(), "Grip");
    EXPECT_NEAR(pick->distance, 2.5f, 1e-3f);
    pick = picker->pick({{1.5f, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->object->name(), "Wall");
    EXPECT_FALSE(picker->pick({{1.5f, 0, 0}, {0, 0, 1}}, 5));
}

} // namespace
} // namespace gloam::test
