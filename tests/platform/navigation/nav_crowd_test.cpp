/*
 * Drives NavCrowd directly, without engine or scene, on small levels baked for each test. A test
 * adds agents, sets destinations, advances the crowd in 1/60 s steps and reads back position,
 * velocity and path state. A new destination is only a request: the path exists after the next
 * update, so status and distance are read after stepping. Tests that loop over cases remove their
 * agent at the end of each pass, so that the next one starts in an empty crowd. The last tests
 * cover stale ids, agents off the mesh and destinations that can't be reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "nav_scenes.h"

namespace gloam::test::nav {
namespace {

class NavWallLevel : public ::testing::Test {
  protected:
    // Must stay declared before crowd: members are initialised in declaration order, and crowd is
    // built from this pointer.
    std::shared_ptr<const NavMesh> mesh = bake(wallLevel());
    NavCrowd crowd{mesh};
};

class NavIslandLevel : public ::testing::Test {
  protected:
    std::shared_ptr<const NavMesh> mesh = bake(islandLevel());
    NavCrowd crowd{mesh};
};

TEST_F(NavWallLevel, AgentWalksAroundTheWallAndArrivesAtItsSpeed) {
    NavAgentParams p;
    p.speed = 3.5f;
    // High enough that speeding up takes just 3.5 / 40 = 0.0875 s, so travel time is almost pure
    // distance over speed.
    p.acceleration = 40.0f;
    const Vec3 from{-5, 0, 1}, to{5, 0, 1};
    NavPath path;
    // This path is the yardstick: its length gives the expected travel time below.
    ASSERT_EQ(mesh->findPath(from, to, path), NavPathStatus::Complete);

    const NavAgentId id = crowd.addAgent(from, p);
    ASSERT_TRUE(crowd.isOnMesh(id));
    ASSERT_TRUE(crowd.setDestination(id, to));
    float topSpeed = 0.0f;
    // The callback runs after each update and ends the run once it returns true, so took is the
    // time of arrival. With both ends equal, crossesWall() becomes a test of whether a point lies
    // in the wall grown by 0.3 m.
    const float took = run(crowd, 20.0f, [&] {
        const Vec3 at = crowd.position(id);
        EXPECT_FALSE(crossesWall(at, at, 0.3f)) << "inside the wall at " << at.x << ", " << at.z;
        topSpeed = std::max(topSpeed, crowd.velocity(id).magnitude());
        return crowd.remainingDistance(id) <= 0.01f;
    });

    EXPECT_NEAR(Vec3::distance(crowd.position(id), to), 0.0f, 0.05f);
    EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Complete);
    // Speeding up from rest and braking to rest each cost speed / (2 * acceleration) over driving
    // at full speed, together speed / acceleration.
    const float expected = path.length() / p.speed + p.speed / p.acceleration;
    EXPECT_NEAR(took, expected, 0.05f * expected) << "path " << path.length() << " m";
    EXPECT_LE(topSpeed, p.speed + 1e-3f);

    run(crowd, 1.0f); // and it stays there
    EXPECT_NEAR(Vec3::distance(crowd.position(id), to), 0.0f, 0.05f);
    EXPECT_EQ(crowd.velocity(id), Vec3::zero());
}

TEST_F(NavWallLevel, PathIsPendingUntilTheNextUpdate) {
    const NavAgentId id = crowd.addAgent({-5, 0, 1});
    crowd.setDestination(id, {5, 0, 1});
    EXPECT_TRUE(crowd.pathPending(id));
    EXPECT_FALSE(crowd.hasPath(id));
    // Infinity keeps a caller's "remaining distance is small" test from reporting arrival before
    // the path is known.
    EXPECT_EQ(crowd.remainingDistance(id), std::numeric_limits<float>::infinity());
    crowd.update(kFrame);
    EXPECT_FALSE(crowd.pathPending(id));
    EXPECT_TRUE(crowd.hasPath(id));
    NavPath path;
    mesh->findPath({-5, 0, 1}, {5, 0, 1}, path);
    EXPECT_NEAR(crowd.remainingDistance(id), path.length(), 0.1f);
    const Vec3 corner = crowd.steeringTarget(id);
    EXPECT_GT(corner.z, kWallHalf.z); // heading for the wall's end, not straight at it
}

struct Acceleration {
    float acceleration, speed;
};

TEST_F(NavWallLevel, AgentSpeedsUpAtItsAccelerationToItsSpeed) {
    for (const Acceleration c :
         {Acceleration{2.0f, 3.0f}, Acceleration{8.0f, 3.5f}, Acceleration{20.0f, 1.5f}}) {
        NavAgentParams p;
        p.acceleration = c.acceleration;
        p.speed = c.speed;
        const NavAgentId id = crowd.addAgent({-8, 0, -8}, p);
        crowd.setDestination(id, {-8, 0, 8});
        // The three cases ramp for 1.5 s, about 0.44 s and 0.075 s.
        const float rampTime = c.speed / c.acceleration;
        run(crowd, rampTime * 0.5f);
        // run() takes whole frames and can overshoot the half-way time by almost one, so the
        // tolerance is one and a half frames of speed gain. In the last case 0.0375 s becomes 3
        // frames: 20 * 0.05 = 1.0 m/s against 0.75, within the 0.5 allowed.
        EXPECT_NEAR(crowd.velocity(id).magnitude(), c.speed * 0.5f, c.acceleration * kFrame * 1.5f)
            << "accel " << c.acceleration;
        run(crowd, rampTime);
        EXPECT_NEAR(crowd.velocity(id).magnitude(), c.speed, 1e-3f) << "accel " << c.acceleration;
        // The line at x = -8 runs clear of the wall, so the whole speed must lie along +z with no
        // sideways part.
        EXPECT_NEAR(crowd.velocity(id).z, c.speed, 1e-3f);
        crowd.removeAgent(id);
    }
}

TEST_F(NavWallLevel, AgentStopsAtItsStoppingDistance) {
    for (const float stopping : {0.0f, 1.5f, 4.0f}) {
        NavAgentParams p;
        p.stoppingDistance = stopping;
        const Vec3 to{-6, 0, 8};
        const NavAgentId id = crowd.addAgent({-6, 0, -8}, p);
        crowd.setDestination(id, to);
        run(crowd, 8.0f);
        EXPECT_NEAR(Vec3::distance(crowd.position(id), to), stopping, 0.05f) << "stopping " << stopping;
        // The remaining distance is measured to the destination, not to the stopping point, so an
        // agent that stopped 1.5 m short still reports 1.5.
        EXPECT_NEAR(crowd.remainingDistance(id), stopping, 0.05f) << "stopping " << stopping;
        EXPECT_EQ(crowd.velocity(id), Vec3::zero());
        crowd.removeAgent(id);
    }
}

TEST_F(NavWallLevel, RotationFollowsTheVelocityOnlyWhenUpdated) {
    // 30 degrees is neither the default facing nor the walking direction (yaw 90), so any turn the
    // crowd made would show.
    const Quat start = Quat::euler(0, 30, 0);
    NavAgentParams fixed;
    fixed.updateRotation = false;
    const NavAgentId still = crowd.addAgent({-8, 0, -8}, fixed, start);
    crowd.setDestination(still, {-2, 0, -8}); // along +x
    run(crowd, 3.0f);
    EXPECT_GT(crowd.position(still).x, -3.0f); // it did walk
    EXPECT_EQ(crowd.rotation(still), start);
    crowd.removeAgent(still);

    for (const float angular : {45.0f, 90.0f}) {
        NavAgentParams turning;
        turning.angularSpeed = angular;
        // The agent gets up to speed almost at once, so the turn starts with the first frames and
        // its angle can be predicted from time alone.
        turning.acceleration = 100.0f;
        const NavAgentId id = crowd.addAgent({-8, 0, -8}, turning); // facing +z
        crowd.setDestination(id, {8, 0, -8});                       // walks +x: yaw 90
        run(crowd, 0.5f);
        // Half a second turns 22.5 degrees at 45 per second and 45 degrees at 90. The tolerance is
        // two frames of turning, 1.5 and 3 degrees.
        EXPECT_NEAR(yawOf(crowd.rotation(id)), angular * 0.5f, angular * 2.0f * kFrame) << "at " << angular;
        // 2.5 s in all is enough even at 45 degrees per second (112.5), so the yaw must have
        // stopped at 90 without overshooting.
        run(crowd, 2.0f);
        EXPECT_NEAR(yawOf(crowd.rotation(id)), 90.0f, 0.1f);
        crowd.removeAgent(id);
    }
}

TEST_F(NavWallLevel, TurningResumesFromARotationSetFromOutside) {
    const NavAgentId id = crowd.addAgent({-8, 0, -8});
    crowd.setRotation(id, Quat::euler(0, 90, 0));
    crowd.setDestination(id, {-8, 0, 8}); // walks +z: yaw 0
    crowd.update(kFrame);
    // One frame at the default 120 degrees per second takes 2 off, giving 88. Had the crowd kept
    // its own old yaw of 0, there would be nothing to turn and the result would be 0.
    EXPECT_NEAR(yawOf(crowd.rotation(id)), 90.0f - 120.0f * kFrame, 0.1f);
}

TEST_F(NavWallLevel, WarpMovesAtOnceAndDropsThePath) {
    const NavAgentId id = crowd.addAgent({-5, 0, 1});
    crowd.setDestination(id, {5, 0, 1});
    run(crowd, 1.0f);
    ASSERT_GT(crowd.velocity(id).magnitude(), 1.0f);

    // The point is 1 m above the floor: the warp keeps x and z and brings y down to the surface.
    ASSERT_TRUE(crowd.warp(id, {6, 1.0f, -6}));
    EXPECT_NEAR(crowd.position(id).x, 6, 1e-3);
    EXPECT_NEAR(crowd.position(id).y, 0, 0.2);
    EXPECT_NEAR(crowd.position(id).z, -6, 1e-3);
    EXPECT_EQ(crowd.velocity(id), Vec3::zero());
    EXPECT_FALSE(crowd.hasPath(id));
    // With the old path gone, further updates must not pull the agent back towards (5, 0, 1).
    run(crowd, 0.5f);
    EXPECT_NEAR(Vec3::distance(crowd.position(id), {6, 0, -6}), 0, 0.2);

    // Off the mesh: refused, nothing moves.
    const Vec3 before = crowd.position(id);
    EXPECT_FALSE(crowd.warp(id, {80, 0, 80}));
    EXPECT_EQ(crowd.position(id), before);
}

TEST_F(NavWallLevel, StoppedAgentBrakesAndKeepsItsPath) {
    const NavAgentId id = crowd.addAgent({-5, 0, 1});
    const Vec3 to{5, 0, 1};
    crowd.setDestination(id, to);
    run(crowd, 1.5f);
    crowd.setStopped(id, true);
    run(crowd, 1.0f);
    EXPECT_EQ(crowd.velocity(id), Vec3::zero());
    EXPECT_TRUE(crowd.hasPath(id));
    // No new destination is set: clearing the flag alone must send the agent on along the path it
    // kept.
    crowd.setStopped(id, false);
    run(crowd, 8.0f);
    EXPECT_NEAR(Vec3::distance(crowd.position(id), to), 0, 0.05f);
}

TEST_F(NavWallLevel, ZeroSpeedHaltsAtOnce) {
    const NavAgentId id = crowd.addAgent({-8, 0, -8});
    crowd.setDestination(id, {-8, 0, 8});
    run(crowd, 1.0f);
    // Starts from the current parameters because setParams() takes the whole set; a fresh struct
    // would reset the other values.
    NavAgentParams p = crowd.params(id);
    p.speed = 0;
    crowd.setParams(id, p);
    // A single update must be enough. Unlike a stopped agent, one with zero speed gets no time to
    // brake.
    crowd.update(kFrame);
    EXPECT_EQ(crowd.velocity(id), Vec3::zero());
}

TEST_F(NavWallLevel, AgentsSentToOneSpotSettleSideBySide) {
    const Vec3 to{6, 0, 0};
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(crowd.addAgent({6.0f - 2.0f * static_cast<float>(i), 0, -7}));
        crowd.setDestination(ids.back(), to);
    }
    run(crowd, 10.0f);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Exact zero matters: agents that can't all reach the spot must give up, not keep pushing
        // each other for it.
        EXPECT_EQ(crowd.velocity(ids[i]), Vec3::zero()) << "agent " << i << " still moving";
        EXPECT_LT(Vec3::distance(crowd.position(ids[i]), to), 2.2f) << "agent " << i;
        // Starting at i + 1 visits each pair once and never compares an agent with itself.
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_GT(Vec3::distance(crowd.position(ids[i]), crowd.position(ids[j])), 0.95f);
    }
}

TEST_F(NavWallLevel, SameCallsGiveTheSameMotion) {
    // Plays a fixed script on the given crowd and returns every agent's position after each frame,
    // 6 * 400 = 2400 points. The starts and goals make the agents cross each other, so avoidance
    // is part of the motion compared.
    const auto play = [&](NavCrowd& c) {
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 6; ++i) {
            const float f = static_cast<float>(i);
            ids.push_back(c.addAgent({-7.0f + f * 0.5f, 0, -7.0f + f * 2.5f}));
            c.setDestination(ids.back(), {7.0f - f * 0.3f, 0, 6.0f - f * 2.2f});
        }
        std::vector<Vec3> trace;
        for (int frame = 0; frame < 400; ++frame) {
            // A change of destination at 2.5 s brings replanning in mid-walk into the comparison.
            if (frame == 150) c.setDestination(ids[2], {-7, 0, 7});
            c.update(kFrame);
            for (const NavAgentId id : ids)
                trace.push_back(c.position(id));
        }
        return trace;
    };
    NavCrowd other(mesh);
    // The positions are compared exactly, so motion may depend on nothing but the calls made. Both
    // crowds share one mesh, so querying it must not affect the results either.
    EXPECT_EQ(play(crowd), play(other));
}

TEST_F(NavWallLevel, CreepingDestinationIsFollowed) {
    // A chaser re-aims at a walking target every frame.
    const NavAgentId id = crowd.addAgent({-6, 0, 0});
    Vec3 target{6, 0, -8};
    // The 260 frames after the target stops, a little over 4 s, are there for the agent to close
    // the gap.
    for (int frame = 0; frame < 900; ++frame) { // the target stops after 640 frames
        target.z = std::min(8.0f, target.z + 1.5f * kFrame);
        // The request is renewed before each update, so a crowd that held the agent still after
        // every new request would never get it to the target.
        crowd.setDestination(id, target);
        crowd.update(kFrame);
        const Vec3 at = crowd.position(id);
        ASSERT_FALSE(crossesWall(at, at, 0.3f)) << "frame " << frame;
    }
    EXPECT_NEAR(Vec3::distance(crowd.position(id), target), 0, 0.1f);
}

TEST_F(NavWallLevel, StaleIdsAreHarmless) {
    const NavAgentId id = crowd.addAgent({-5, 0, 0});
    crowd.removeAgent(id);
    // The second removal must do nothing. Counted twice, it would upset the agent count checked
    // below.
    crowd.removeAgent(id);
    EXPECT_FALSE(crowd.contains(id));
    EXPECT_FALSE(crowd.setDestination(id, {5, 0, 0}));
    EXPECT_FALSE(crowd.warp(id, {1, 0, 1}));
    crowd.setStopped(id, true);
    crowd.setParams(id, {});
    // Queries on a removed agent answer with fixed values: zero position, zero distance and an
    // Invalid path. Zero distance therefore doesn't prove arrival unless the id is known to be
    // live.
    EXPECT_EQ(crowd.position(id), Vec3::zero());
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
    EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Invalid);

    const NavAgentId reused = crowd.addAgent({2, 0, 2});
    // The slot is used again, so the index alone can't identify an agent. The old id must still be
    // told apart from the new one.
    EXPECT_EQ(reused.index, id.index);
    EXPECT_FALSE(crowd.contains(id));
    EXPECT_TRUE(crowd.contains(reused));
    EXPECT_EQ(crowd.agentCount(), 1);
    EXPECT_FALSE(crowd.contains(NavAgentId{}));
}

TEST_F(NavWallLevel, AgentPlacedOffTheMeshWaitsForAWarp) {
    const NavAgentId id = crowd.addAgent({50, 0, 50});
    EXPECT_TRUE(crowd.contains(id));
    EXPECT_FALSE(crowd.isOnMesh(id));
    // The position is kept exactly as given, not snapped, so the caller can see where the agent
    // was put.
    EXPECT_EQ(crowd.position(id), Vec3(50, 0, 50));
    EXPECT_FALSE(crowd.setDestination(id, {0, 0, 0}));
    run(crowd, 0.5f);
    EXPECT_EQ(crowd.position(id), Vec3(50, 0, 50));
    ASSERT_TRUE(crowd.warp(id, {-5, 0, 0}));
    EXPECT_TRUE(crowd.isOnMesh(id));
    EXPECT_TRUE(crowd.setDestination(id, {-5, 0, 3}));
    run(crowd, 3.0f);
    EXPECT_NEAR(Vec3::distance(crowd.position(id), {-5, 0, 3}), 0, 0.05f);
}

TEST(NavCrowdOnARamp, AgentWalksUpOntoAPlatform) {
    NavCrowd crowd(bake(rampLevel()));
    const NavAgentId id = crowd.addAgent({-5, 0, 0});
    // The height counts in the distance check below: an agent that ended on the floor beneath this
    // point would be 1 m off.
    const Vec3 top{6, 1, 0};
    crowd.setDestination(id, top);
    run(crowd, 6.0f);
    EXPECT_EQ(crowd.pathStatus(id), NavPathStatus::Complete);
    EXPECT_NEAR(Vec3::distance(crowd.position(id), top), 0, 0.05f);
}

TEST(NavCrowdWithoutMesh, EveryCallIsHarmless) {
    NavCrowd crowd(nullptr);
    const NavAgentId id = crowd.addAgent({1, 2, 3});
    EXPECT_FALSE(crowd.isOnMesh(id));
    EXPECT_FALSE(crowd.setDestination(id, {0, 0, 0}));
    EXPECT_FALSE(crowd.warp(id, {0, 0, 0}));
    crowd.update(kFrame);
    // Without a mesh the crowd still stores the agent and reports where it was put, and an update
    // leaves it there.
    EXPECT_EQ(crowd.position(id), Vec3(1, 2, 3));
}

struct Unreachable {
    const char* name;
    Vec3 destination;
    NavPathStatus status;
    Vec3 endsAt; // where the agent comes to rest
};

TEST_F(NavIslandLevel, UnreachableDestinationLeavesTheAgentAtTheClosestPoint) {
    // The resting points at 4.4 lie 0.6 m inside the floor's edge at 5, since the mesh keeps the
    // agent's radius clear of edges. A point beyond the floor still counts as Complete when the
    // destination itself is moved onto the mesh; the island is on the mesh but cut off, hence
    // Partial.
    const Unreachable cases[] = {
        {"on the cut-off island", {10, 0, 0}, NavPathStatus::Partial, {4.4f, 0, 0}},
        {"in the air beyond the floor", {0, 0, 12}, NavPathStatus::Complete, {0, 0, 4.4f}},
        {"nowhere near a mesh", {300, 0, 300}, NavPathStatus::Invalid, {-3, 0, 0}},
    };
    for (const Unreachable& c : cases) {
        const NavAgentId id = crowd.addAgent({-3, 0, 0});
        // True means that the request was accepted, not that the place can be reached, so it holds
        // even for the case that ends as Invalid.
        ASSERT_TRUE(crowd.setDestination(id, c.destination));
        run(crowd, 6.0f);
        EXPECT_EQ(crowd.pathStatus(id), c.status) << c.name;
        EXPECT_NEAR(crowd.position(id).x, c.endsAt.x, 0.35f) << c.name;
        EXPECT_NEAR(crowd.position(id).z, c.endsAt.z, 0.35f) << c.name;
        EXPECT_EQ(crowd.velocity(id), Vec3::zero()) << c.name;
        // Asking again every frame keeps it standing there.
        for (int i = 0; i < 30; ++i) {
            // The target shifts by 1 cm each time, up to 0.29 m, so these calls are not plain
            // repeats of the same destination.
            crowd.setDestination(id, c.destination + Vec3(0, 0, 0.01f * static_cast<float>(i)));
            crowd.update(kFrame);
        }
        EXPECT_NEAR(crowd.position(id).x, c.endsAt.x, 0.35f) << c.name;
        crowd.removeAgent(id);
    }
}

} // namespace
} // namespace gloam::test::nav
