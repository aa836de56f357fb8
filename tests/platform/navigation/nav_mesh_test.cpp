/*
 * Bakes small levels into navigation meshes and checks the result through polygon counts, error
 * messages, nearest points and paths. bake() reports a failed build as a test failure, so tests
 * that expect an error or build on their own threads call NavMesh::build() directly. Expected
 * values come from the dimensions of the levels, with tolerances for the cells that the bake
 * rounds to and for the agent's radius. The last tests check the winding of triangles in
 * NavGeometry, which decides the way a face points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "nav_scenes.h"

namespace gloam::test::nav {
namespace {

TEST(NavMeshBuild, BakesTheWallLevelWithDefaults) {
    auto mesh = bake(wallLevel());
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_GT(mesh->tileCount(), 0);
    EXPECT_FLOAT_EQ(mesh->settings().agentRadius, 0.5f);
    EXPECT_FLOAT_EQ(mesh->settings().cellSize, 0.3f);
}

TEST(NavMeshBuild, OneTileAndManyTilesAgreeOnTheWay) {
    NavBuildSettings single;
    // A tile size of 0 means no tiling: the whole level becomes one tile.
    single.tileSize = 0;
    NavBuildSettings tiled;
    tiled.tileSize = 16;
    auto one = bake(wallLevel(), single);
    auto many = bake(wallLevel(), tiled);
    ASSERT_TRUE(one && many);
    EXPECT_EQ(one->tileCount(), 1);
    EXPECT_GT(many->tileCount(), 4);
    NavPath a, b;
    ASSERT_EQ(one->findPath({-5, 0, 0}, {5, 0, 0}, a), NavPathStatus::Complete);
    ASSERT_EQ(many->findPath({-5, 0, 0}, {5, 0, 0}, b), NavPathStatus::Complete);
    // Lengths are compared, not corners, and to within half a metre: the two meshes need to agree
    // on the way, not on their polygons.
    EXPECT_NEAR(a.length(), b.length(), 0.5f);
}

struct BadBuild {
    const char* name;
    // Changes a valid level or its settings in place, in one respect per case, so the error can be
    // traced to that change.
    std::function<void(NavGeometry&, NavBuildSettings&)> spoil;
    const char* expected; // part of the message
};

TEST(NavMeshBuild, BadInputIsRefusedWithAClearMessage) {
    // The positions in the messages count from 0. Index entry 7 belongs to triangle 7 / 3 = 2, the
    // number the message must give.
    const BadBuild cases[] = {
        {"no triangles", [](NavGeometry& g, NavBuildSettings&) { g.clear(); }, "no triangles"},
        {"ragged indices", [](NavGeometry& g, NavBuildSettings&) { g.indices.push_back(0); },
         "multiple of 3"},
        {"index out of range", [](NavGeometry& g, NavBuildSettings&) { g.indices[7] = 9999; },
         "triangle 2 uses vertex 9999, but there are only"},
        {"not a number", [](NavGeometry& g, NavBuildSettings&) { g.vertices[3].y = NAN; },
         "vertex 3 is not a finite"},
        {"zero cell size", [](NavGeometry&, NavBuildSettings& s) { s.cellSize = 0; }, "cell size"},
        {"negative radius", [](NavGeometry&, NavBuildSettings& s) { s.agentRadius = -1; }, "agent radius"},
        {"vertical slope", [](NavGeometry&, NavBuildSettings& s) { s.maxSlope = 90; }, "max slope"},
        {"tiny tiles", [](NavGeometry&, NavBuildSettings& s) { s.tileSize = 3; }, "tile size"},
        {"only walls",
         [](NavGeometry& g, NavBuildSettings&) {
             // Removes the floor first. The single triangle that replaces it stands upright in the
             // plane z = 0, so nothing is left to walk on.
             g.clear();
             g.addTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
         },
         "no walkable surface"},
        {"agent too tall for the room",
         [](NavGeometry& g, NavBuildSettings& s) {
             // A ceiling 1.4 m up over the whole floor, seen from below.
             g.addTriangle({-10, 1.4f, -10}, {10, 1.4f, -10}, {-10, 1.4f, 10});
             g.addTriangle({10, 1.4f, -10}, {10, 1.4f, 10}, {-10, 1.4f, 10});
             // 1.8 m doesn't fit under the ceiling at 1.4 m. The wall's top at y = 2 sticks out
             // above it but is just 0.5 m wide, too narrow for an agent of radius 0.5.
             s.agentHeight = 1.8f;
         },
         "no walkable surface"},
    };
    for (const BadBuild& c : cases) {
        // A fresh copy for each case, because spoil changes it and the damage must not carry over.
        NavGeometry g = wallLevel();
        NavBuildSettings s;
        c.spoil(g, s);
        NavBuildResult r = NavMesh::build(g, s, "levels/crypt.json");
        EXPECT_FALSE(r) << c.name;
        // The name passed to build() has to appear in the message, so that whoever reads it can
        // tell which level failed.
        EXPECT_NE(r.error.find("levels/crypt.json"), std::string::npos) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(NavMeshBuild, BakesOnWorkerThreadsAlike) {
    const NavGeometry level = wallLevel();
    auto serial = bake(level);
    ASSERT_TRUE(serial);
    // Each thread writes its own element, and the results are read after both joins, so no lock is
    // needed. The level is shared and merely read.
    NavBuildResult results[2];
    std::thread a([&] { results[0] = NavMesh::build(level); });
    std::thread b([&] { results[1] = NavMesh::build(level); });
    a.join();
    b.join();
    for (const NavBuildResult& r : results) {
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.mesh->polygonCount(), serial->polygonCount());
    }

    // Baking the tiles on several threads makes the same mesh, and the same errors.
    NavBuildSettings parallel;
    parallel.tileSize = 16;
    parallel.threads = 4;
    NavBuildSettings alone = parallel;
    // The thread count is the one difference between the two settings, so any difference in the
    // meshes would come from threading.
    alone.threads = 1;
    auto fast = bake(level, parallel);
    auto slow = bake(level, alone);
    ASSERT_TRUE(fast && slow);
    EXPECT_EQ(fast->polygonCount(), slow->polygonCount());
    NavPath p, q;
    fast->findPath({-5, 0, 1}, {5, 0, -3}, p);
    slow->findPath({-5, 0, 1}, {5, 0, -3}, q);
    // Corners must match exactly, not nearly: the order in which threads finish their tiles may
    // not influence the mesh.
    EXPECT_EQ(p.corners, q.corners);
}

TEST(NavMeshQuery, NearestPointSnapsToTheWalkableSurface) {
    auto mesh = bake(wallLevel());
    ASSERT_TRUE(mesh);
    const auto above = mesh->nearestPoint({3, 1.2f, -2});
    ASSERT_TRUE(above);
    // The point lies over open floor, so x and z must stay as they were and only the height
    // changes.
    EXPECT_NEAR(above->x, 3, 1e-3);
    EXPECT_NEAR(above->y, 0, 0.2); // within a cell's height of the floor
    EXPECT_NEAR(above->z, -2, 1e-3);

    // Inside the wall: pushed out to the wall's side, kept clear of it by the agent's radius.
    const auto inWall = mesh->nearestPoint({0.1f, 0, 0});
    ASSERT_TRUE(inWall);
    // The wall's side is at 0.25 and the agent's radius is 0.5, so the edge of the mesh should lie
    // near 0.75. The accepted range is 0.65 to 1.25, on either side of the wall.
    EXPECT_GT(std::fabs(inWall->x), kWallHalf.x + 0.4f);
    EXPECT_LT(std::fabs(inWall->x), kWallHalf.x + 1.0f);

    EXPECT_FALSE(mesh->nearestPoint({40, 0, 0}));
    // The floor ends at x = 10, out of reach of the default search box. Reaching 35 m in x, the
    // box extends back to x = 5 and finds it.
    EXPECT_TRUE(mesh->nearestPoint({40, 0, 0}, {35, 2, 2}));
}

TEST(NavMeshQuery, SurfaceHeightsFollowTheGround) {
    auto mesh = bake(rampLevel());
    ASSERT_TRUE(mesh);
    // Level ground at whole multiples of the cell height comes out where it is.
    for (const Vec3 flat : {Vec3{-6, 0, 5}, Vec3{5, 1, 0}, Vec3{7.4f, 1, 1}}) {
        const auto p = mesh->nearestPoint(flat + Vec3(0, 0.5f, 0));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->y, flat.y, 0.01f) << "at x " << flat.x;
    }
    // On the slope the voxels read high, by at most about a cell.
    for (float x = 0.5f; x < 4.0f; x += 0.5f) {
        // The box is narrow in x and z so that the height belongs to this x, and tall enough to
        // reach the slope from y = 2.
        const auto p = mesh->nearestPoint({x, 2, 0}, {0.1f, 3, 0.1f});
        ASSERT_TRUE(p);
        // The ramp rises 1 m over 4 m, so its true height is x / 4. At x = 2 that is 0.5, and 0.48
        // to 0.75 is accepted.
        EXPECT_GE(p->y, x / 4.0f - 0.02f) << "at x " << x;
        EXPECT_LE(p->y, x / 4.0f + 0.25f) << "at x " << x;
    }
}

TEST(NavMeshQuery, PathGoesAroundTheWall) {
    auto mesh = bake(wallLevel());
    ASSERT_TRUE(mesh);
    NavPath path;
    ASSERT_EQ(mesh->findPath({-5, 0, 1}, {5, 0, 1}, path), NavPathStatus::Complete);
    // The start, at least one turn and the end: two corners would mean a straight line through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(Vec3::distance(path.corners.front(), {-5, 0, 1}), 0, 0.2);
    EXPECT_NEAR(Vec3::distance(path.corners.back(), {5, 0, 1}), 0, 0.2);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(crossesWall(path.corners[i - 1], path.corners[i], 0.4f))
            << "segment " << i << " cuts through the wall";
    // The short way round is past the wall's end nearer the line (z = +5), hugging it.
    EXPECT_GT(path.length(), 10.0f);
    // Two legs from (±5, 1) to a turn at z = 5.8 come to about 13.9 m, 14.4 with the slack. Going
    // round the far end at z = -5.8 would take about 16.9 m and fail.
    EXPECT_LT(path.length(), 2.0f * std::hypot(5.0f, 5.0f - 1.0f + 0.8f) + 0.5f);
    bool pastTheEnd = false;
    for (const Vec3& c : path.corners)
        pastTheEnd |= c.z > kWallHalf.z;
    EXPECT_TRUE(pastTheEnd);
}

TEST(NavMeshQuery, PathStatusTellsReachableFromUnreachable) {
    auto mesh = bake(islandLevel());
    ASSERT_TRUE(mesh);
    NavPath path;
    EXPECT_EQ(mesh->findPath({-3, 0, -3}, {3, 0, 3}, path), NavPathStatus::Complete);

    // The island is on the mesh but cut off: the path stops at the floor's edge facing it.
    ASSERT_EQ(mesh->findPath({-3, 0, 0}, {10, 0, 0}, path), NavPathStatus::Partial);
    // Stops the test here if the path is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, 5.0f - 0.6f, 0.35f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.3f);

    // Far from any mesh: no path at all.
    EXPECT_EQ(mesh->findPath({-3, 0, 0}, {60, 0, 60}, path), NavPathStatus::Invalid);
    // path still held the corners of the partial result, so a failed search must clear it, not
    // leave the old way in place.
    EXPECT_TRUE(path.corners.empty());
    // The other way round: a start far from the mesh is refused even though the destination is on
    // it.
    EXPECT_EQ(mesh->findPath({60, 0, 60}, {0, 0, 0}, path), NavPathStatus::Invalid);
}

TEST(NavGeometry, BoxFacesPointOutward) {
    NavGeometry g;
    // Turned about all three axes, so that no face lines up with an axis and the rotation has to
    // be applied correctly too.
    g.addBox({1, 2, 3}, {1, 2, 3}, Quat::euler(10, 20, 30));
    ASSERT_EQ(g.triangleCount(), 12u);
    const Vec3 center{1, 2, 3};
    for (std::size_t t = 0; t < g.triangleCount(); ++t) {
        const Vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]],
                   c = g.vertices[g.indices[t * 3 + 2]];
        // The order of the corners sets the direction of this normal. It must point the same way
        // as the line from the box's centre to the triangle's middle.
        const Vec3 normal = Vec3::cross(b - a, c - a);
        EXPECT_GT(Vec3::dot(normal, (a + b + c) / 3.0f - center), 0.0f) << "triangle " << t;
    }
}

TEST(NavGeometry, MirroredMeshKeepsItsFacesOutward) {
    // One upward-facing triangle, placed with a mirroring scale: it must still face up.
    const Vec3 verts[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::uint32_t idx[] = {0, 1, 2};
    NavGeometry g;
    // A scale of -2 in x turns the triangle over: with its corners in the old order, its normal
    // would point down. Two corners have to change places to keep it facing up.
    g.addMesh(verts, idx, {5, 1, 0}, Quat::identity(), {-2, 1, 2});
    ASSERT_EQ(g.triangleCount(), 1u);
    const Vec3 a = g.vertices[g.indices[0]], b = g.vertices[g.indices[1]], c = g.vertices[g.indices[2]];
    EXPECT_GT(Vec3::cross(b - a, c - a).y, 0.0f);
    EXPECT_EQ(a, Vec3(5, 1, 0));
    // The second corner is now the original third one: (1, 0, 0) scaled by -2 and moved by 5 gives
    // x = 3. The first corner keeps its place.
    EXPECT_EQ(b, Vec3(3, 1, 0));
}

} // namespace
} // namespace gloam::test::nav
