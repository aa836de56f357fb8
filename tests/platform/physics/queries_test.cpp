/*
 * Places bodies at known positions, sends rays, lines, swept spheres and overlap tests through
 * them, and compares the results with distances worked out from the geometry. The world queries
 * must honour layer masks, the trigger setting, body state and poses changed since the last step.
 * The final test skips the world and calls the ray functions for single shapes directly. Casts
 * return an empty result on a miss, so a hit has to be confirmed before its fields are read.
 */
#include "physics_scene.h"
#include "platform/physics/ray_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gloam::test {
namespace {

// The tolerance applies to each axis separately, not to the length of the difference.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Boxes along +z from a ray origin at the world's origin: a trigger at z=2, a box on layer 2 at z=3,
// the nearest plain box at z=5, another at z=8, and one on layer 9 at z=4.
struct RayLane : PhysicsScene {
    // Each body is 0.2 thick, so a ray from the origin meets it 0.1 before its centre, at 4.9 for
    // the one at z = 5. They stand in a line, so changing the mask or the trigger setting changes
    // which one comes first, and the separate user values show which was hit.
    BodyId trig = trigger({0, 0, 2}, {0.5f, 0.5f, 0.1f}, 100);
    BodyId ignored = box({0, 0, 3}, {0.5f, 0.5f, 0.1f}, 200, kIgnoreRaycastLayer);
    BodyId layer9 = box({0, 0, 4}, {0.5f, 0.5f, 0.1f}, 900, 9);
    BodyId nearest = box({0, 0, 5}, {0.5f, 0.5f, 0.1f}, 500);
    BodyId farther = box({0, 0, 8}, {0.5f, 0.5f, 0.1f}, 800);
};

TEST(PhysicsQueries, RayHitsTheNearestBoxItsMaskAllows) {
    RayLane s;
    // A mask has one bit per layer. Clearing bit 9 leaves the ray to pass the trigger, the layer-2
    // box and the layer-9 box before it reaches the one at z = 5.
    const uint32_t withoutLayer9 = kDefaultQueryMask & ~(1u << 9);
    auto hit = s.world.raycast({0, 0, 0}, Vec3::forward(), 20, withoutLayer9);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, s.nearest);
    EXPECT_EQ(hit->user, 500u);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
    expectNear(hit->point, {0, 0, 4.9f});
    expectNear(hit->normal, {0, 0, -1});

    // The default mask leaves out layer 2 only, so the layer-9 box is the first hit.
    hit = s.world.raycast({0, 0, 0}, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, s.layer9);

    // Naming layer 2 makes its box hittable; the trigger still is not.
    hit = s.world.raycast({0, 0, 0}, Vec3::forward(), 20, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, s.ignored);
}

TEST(PhysicsQueries, RayStopsAtItsLength) {
    RayLane s;
    // Bit 0 alone selects the boxes that were given no layer, so those at z = 3 and 4 cannot be
    // hit.
    const uint32_t onlyLayer0 = 1u;
    // The near face is at 4.9, so a length of 4.8 ends just before it.
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, Vec3::forward(), 4.8f, onlyLayer0));
    // From z = 6 the box at 8 has its face 1.9 away, which a length of 1.95 reaches and 1.85 does
    // not.
    auto hit = s.world.raycast({0, 0, 6}, Vec3::forward(), 1.95f, onlyLayer0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, s.farther);
    EXPECT_FALSE(s.world.raycast({0, 0, 6}, Vec3::forward(), 1.85f, onlyLayer0));
}

TEST(PhysicsQueries, TriggersAreHitOnlyWhenAsked) {
    RayLane s;
    // The trigger at z = 2 is nearest of all, so allowing triggers changes the result even with
    // the same mask that found the layer-2 box before.
    auto hit = s.world.raycast({0, 0, 0}, Vec3::forward(), 20, kAllLayers, QueryTriggers::Hit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, s.trig);
    EXPECT_EQ(hit->user, 100u);
}

TEST(PhysicsQueries, RayFromInsideAColliderDoesNotHitIt) {
    PhysicsScene s;
    const BodyId outer = s.box({0, 0, 0}, {1, 1, 1});
    const BodyId beyond = s.box({0, 0, 5}, {1, 1, 1});
    // The ray leaves the first box through its far side at z = 1, and that exit must not count as
    // a hit.
    auto hit = s.world.raycast({0, 0, 0}, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, beyond);
    EXPECT_NE(hit->body, outer);

    // The same holds for spheres and capsules.
    BodyDesc d;
    d.shape = Shape::sphere(0.5f);
    d.position = {0, 0, 10};
    const BodyId sphere = s.world.addBody(d);
    d.shape = Shape::capsule(0.5f, 2);
    d.position = {0, 0, 13};
    const BodyId capsule = s.world.addBody(d);
    // Starts at the sphere's centre; the capsule's side is at 13 - 0.5, so the distance is 2.5.
    hit = s.world.raycast({0, 0, 10}, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, capsule);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    // Goes back from inside the capsule, 0.2 above the axis, which is still within the sphere's
    // radius of 0.5.
    hit = s.world.raycast({0, 0.2f, 13}, Vec3::back(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, sphere);
}

TEST(PhysicsQueries, DisabledAndRemovedBodiesAreNotHit) {
    PhysicsScene s;
    const BodyId a = s.box({0, 0, 3}, {0.5f, 0.5f, 0.5f});
    const BodyId b = s.box({0, 0, 6}, {0.5f, 0.5f, 0.5f});
    // No step runs in this test, so disabling, enabling and removing must each reach the next
    // query at once. The nearer box hides the farther one, so whichever is hit tells whether the
    // change was seen.
    s.world.setEnabled(a, false);
    EXPECT_EQ(s.world.raycast({}, Vec3::forward(), 20)->body, b);
    s.world.setEnabled(a, true);
    EXPECT_EQ(s.world.raycast({}, Vec3::forward(), 20)->body, a);
    s.world.removeBody(a);
    EXPECT_EQ(s.world.raycast({}, Vec3::forward(), 20)->body, b);
    EXPECT_FALSE(s.world.contains(a));
}

TEST(PhysicsQueries, QueriesSeePosesSetSinceTheLastStep) {
    PhysicsScene s;
    // Their front faces are at z = 29.5, beyond the 20-unit rays, so they fill the world without
    // being hit.
    for (int i = 0; i < 40; ++i) s.box({-30 + 1.5f * i, 0, 30}, {0.5f, 0.5f, 0.5f}); // company
    const BodyId wall = s.box({0, 0, 3}, {0.5f, 0.5f, 0.5f});
    s.step();
    EXPECT_TRUE(s.world.raycast({}, Vec3::forward(), 20));
    // Moves a static body after the step; the queries must miss it at the old place and find it at
    // the new one without another step.
    s.world.setPose(wall, {10, 0, 3}, Quat::identity());
    EXPECT_FALSE(s.world.raycast({}, Vec3::forward(), 20));
    auto hit = s.world.raycast({10, 0, 0}, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_TRUE(s.world.sphereCast({10, 0, 0}, 0.2f, Vec3::forward(), 20));
}

TEST(PhysicsQueries, RaysFollowFallingBodiesAndWalkingCharacters) {
    PhysicsScene s;
    s.floor();
    const BodyId crate = s.dynamicBox({0, 10, 0}, {0.5f, 0.5f, 0.5f});
    const BodyId walker = s.character({-5, 0, 3});
    // In these 60 steps, 1.2 s, the crate falls about 7 units and is still in the air, so both
    // bodies move on every pass.
    for (int i = 0; i < 60; ++i) {
        s.walk(walker, {4, -1, 0});
        const float top = s.position(crate).y + 0.5f;
        // If the query data lagged behind the crate, the height would be wrong or the ray would go
        // on to the floor.
        auto down = s.world.raycast({0, 20, 0}, Vec3::down(), 30);
        ASSERT_TRUE(down);
        ASSERT_EQ(down->body, crate) << "step " << i;
        ASSERT_NEAR(down->point.y, top, 1e-3f) << "step " << i;
        // Runs at y = 1 from behind the crate's position; the crate's underside stays above 2, so
        // the ray passes below it and reaches the walker at z = 3.
        auto across = s.world.raycast({s.position(walker).x, 1, -5}, Vec3::forward(), 20);
        ASSERT_TRUE(across);
        ASSERT_EQ(across->body, walker) << "step " << i;
    }
}

TEST(PhysicsQueries, RotatedScaledAndOffsetBoxes) {
    PhysicsScene s;
    BodyDesc d;
    d.shape = Shape::box({0.5f, 0.5f, 0.5f}, {0, 0, 1}); // centre one unit ahead of the object
    d.shape.scale = {2, 2, 2};
    d.position = {5, 0, 5};
    d.rotation = Quat::euler(0, 90, 0); // forward now faces +x
    const BodyId id = s.world.addBody(d);
    // The centre lands at (5 + 2, 0, 5) after scaling and turning; the box is 2 wide.
    auto hit = s.world.raycast({0, 0, 5}, Vec3::right(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    // The box's half width is 0.5 × 2 = 1, so its near face is at 7 - 1 = 6.
    EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
    expectNear(hit->normal, {-1, 0, 0});
    const Bounds b = s.world.bounds(id);
    expectNear(b.center(), {7, 0, 5});
    expectNear(b.size(), {2, 2, 2});
    // The pose stays that of the object, while the bounds above follow the shifted collider.
    expectNear(s.world.pose(id).position, {5, 0, 5});
}

TEST(PhysicsQueries, LinecastEndsAtItsEnd) {
    PhysicsScene s;
    const BodyId wall = s.box({0, 1, 4}, {2, 1, 0.1f});
    // The wall's face is at 4 - 0.1 = 3.9, just past the end of this line.
    EXPECT_FALSE(s.world.linecast({0, 1, 0}, {0, 1, 3.8f}));
    auto hit = s.world.linecast({0, 1, 0}, {0, 1, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wall);
    // The distance is in world units, not a share of the line's length, which would be 0.39 here.
    EXPECT_NEAR(hit->distance, 3.9f, 1e-4f);
}

// A ramp turned 30 degrees about x, rising towards +z.
TEST(PhysicsQueries, SphereCastDownReturnsTheSlopesNormal) {
    PhysicsScene s;
    const Quat tilt = Quat::euler(-30, 0, 0);
    const BodyId ramp = s.box({0, 0, 0}, {3, 0.25f, 3}, 7, 0, tilt);
    auto hit = s.world.sphereCast({0, 5, 0}, 0.3f, Vec3::down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ramp);
    EXPECT_EQ(hit->user, 7u);
    const Vec3 expected = tilt * Vec3::up();
    expectNear(hit->normal, expected, 2e-3f);
    EXPECT_NEAR(Vec3::angle(hit->normal, Vec3::up()), 30, 0.2f);
    // The sphere's centre stops one radius above the ramp's top face, along its normal.
    const Vec3 centre = Vec3{0, 5, 0} + Vec3::down() * hit->distance;
    // The ramp is centred on the origin, so this dot product is the height above its middle plane:
    // half the thickness plus the radius. For a vertical drop that puts the centre at y = 0.55 /
    // cos 30° = 0.635, a distance of about 4.365.
    EXPECT_NEAR(Vec3::dot(centre, expected), 0.25f + 0.3f, 5e-3f);
}

TEST(PhysicsQueries, SphereCastIgnoresWhatItStartsIn) {
    PhysicsScene s;
    s.box({0, 0, 0}, {1, 1, 1});
    const BodyId beyond = s.box({0, 0, 6}, {1, 1, 1});
    auto hit = s.world.sphereCast({0, 0, 0}, 0.5f, Vec3::forward(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, beyond);
    // The distance is how far the sphere's centre travels: the face is at 5 and the sphere touches
    // it half a unit earlier.
    EXPECT_NEAR(hit->distance, 4.5f, 5e-3f);
}

TEST(PhysicsQueries, OverlapSphereListsSolidBodiesInSlotOrder) {
    PhysicsScene s;
    const BodyId a = s.box({1, 0, 0}, {0.5f, 0.5f, 0.5f});
    s.box({5, 0, 0}, {0.5f, 0.5f, 0.5f});
    s.trigger({0, 0, 0}, {1, 1, 1});
    const BodyId c = s.box({-1, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, kIgnoreRaycastLayer);
    const BodyId d = s.box({0, 0, -1}, {0.5f, 0.5f, 0.5f});
    std::vector<BodyId> found;
    // The box at x = 5 is out of reach, while the others begin 0.5 from the centre. The trigger
    // covers the centre yet is left out, as is the box on the layer that the default mask skips.
    s.world.overlapSphere({0, 0, 0}, 0.8f, found);
    EXPECT_EQ(found, (std::vector<BodyId>{a, d}));
    s.world.overlapSphere({0, 0, 0}, 0.8f, found, kAllLayers);
    // The same vector is used again, so an exact match shows that the call replaces the old
    // contents and does not add to them.
    EXPECT_EQ(found, (std::vector<BodyId>{a, c, d}));
}

TEST(PhysicsQueries, MeshCollidersAreHitFromTheirFrontFace) {
    PhysicsScene s;
    // A 4 × 4 square in the y = 0 plane, wound clockwise seen from above.
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    BodyDesc d;
    d.shape = Shape::triangleMesh(mesh);
    d.position = {0, 1, 0};
    const BodyId id = s.world.addBody(d);
    // x equals z here, so the ray comes down exactly on the shared diagonal and must not slip
    // between the two triangles.
    auto hit = s.world.raycast({0.5f, 5, 0.5f}, Vec3::down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    expectNear(hit->normal, {0, 1, 0});
    // From below the ray meets the back of both triangles, which does not count as a hit.
    EXPECT_FALSE(s.world.raycast({0.5f, -5, 0.5f}, Vec3::up(), 10));
    EXPECT_NEAR(s.world.bounds(id).size().x, 4, 1e-4f);
}

TEST(PhysicsQueries, BadQueriesFindNothing) {
    PhysicsScene s;
    s.box({0, 0, 3}, {1, 1, 1});
    // The box lies straight ahead of the origin, so the forward casts below fail because of their
    // bad input; the last line shows that a valid ray does reach it.
    EXPECT_FALSE(s.world.raycast({}, Vec3::zero(), 10));
    EXPECT_FALSE(s.world.raycast({}, Vec3::forward(), -1));
    EXPECT_FALSE(s.world.raycast({NAN, 0, 0}, Vec3::forward(), 10));
    EXPECT_FALSE(s.world.sphereCast({}, 0, Vec3::forward(), 10));
    EXPECT_FALSE(s.world.linecast({1, 1, 1}, {1, 1, 1}));
    EXPECT_TRUE(s.world.raycast({}, Vec3::forward())); // unlimited length
}

// The exact shape tests, each against a case worked by hand.
TEST(RayShapes, HitDistancesAndNormals) {
    struct Case {
        const char* name;
        // Both values are optional so that a row can expect a miss; the normal is then not looked
        // at.
        std::optional<RayEntry> got;
        std::optional<float> distance;
        Vec3 normal;
    };
    // The shapes sit at their own origin. A box takes half extents; a capsule takes its radius and
    // half the length of its straight part, so with 0.5 and 1 it ends at y = 1.5, and a ray from y
    // = 5 travels 3.5.
    const Case cases[] = {
        {"box face", rayBox({0, 0, -5}, {0, 0, 1}, {1, 2, 3}, 10), 2.0f, {0, 0, -1}},
        {"box side", rayBox({-4, 1.5f, 0}, {1, 0, 0}, {1, 2, 3}, 10), 3.0f, {-1, 0, 0}},
        {"box miss", rayBox({-4, 2.5f, 0}, {1, 0, 0}, {1, 2, 3}, 10), std::nullopt, {}},
        {"box behind", rayBox({0, 0, 5}, {0, 0, 1}, {1, 1, 1}, 10), std::nullopt, {}},
        {"box too far", rayBox({0, 0, -5}, {0, 0, 1}, {1, 1, 1}, 3.9f), std::nullopt, {}},
        {"box inside", rayBox({0, 0, 0}, {0, 0, 1}, {1, 1, 1}, 10), std::nullopt, {}},
        {"sphere", raySphere({0, 0, -5}, {0, 0, 1}, 1, 10), 4.0f, {0, 0, -1}},
        {"sphere graze miss", raySphere({1.01f, 0, -5}, {0, 0, 1}, 1, 10), std::nullopt, {}},
        {"sphere inside", raySphere({0, 0.5f, 0}, {0, 0, 1}, 1, 10), std::nullopt, {}},
        {"capsule side", rayCapsule({-5, 0.5f, 0}, {1, 0, 0}, 0.5f, 1, 10), 4.5f, {-1, 0, 0}},
        {"capsule top", rayCapsule({0, 5, 0}, {0, -1, 0}, 0.5f, 1, 10), 3.5f, {0, 1, 0}},
        {"capsule bottom", rayCapsule({0, -5, 0}, {0, 1, 0}, 0.5f, 1, 10), 3.5f, {0, -1, 0}},
        {"capsule inside cap", rayCapsule({0, 1.2f, 0}, {1, 0, 0}, 0.5f, 1, 10), std::nullopt, {}},
        {"capsule past cap", rayCapsule({-5, 1.6f, 0}, {1, 0, 0}, 0.5f, 1, 10), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first and fatal, so the lines below never read an expected distance that is
        // missing.
        ASSERT_EQ(c.got.has_value(), c.distance.has_value());
        if (!c.got) continue;
        EXPECT_NEAR(c.got->distance, *c.distance, 1e-5f);
        expectNear(c.got->normal, c.normal, 1e-5f);
    }
    // Through a cap at an angle: the normal points from the cap's centre to the hit.
    const Vec3 d = Vec3{1, -1, 0}.normalized();
    // Starts 3 units back from the upper cap's centre and aims at it, so the hit comes at 3 - 0.5
    // = 2.5. That point is above y = 1, on the round cap and not on the straight side.
    const auto cap = rayCapsule(Vec3{0, 1, 0} - d * 3, d, 0.5f, 1, 10);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(cap->distance, 2.5f, 1e-5f);
    expectNear(cap->normal, -d, 1e-5f);
}

} // namespace
} // namespace gloam::test
