// The agent component in a scene: it walks its object, follows code that moves it, and
// does nothing harmful while inactive.

#include <gtest/gtest.h>

#include "nav_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"

using namespace gloam;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AgentInScene : testing::Test {
    Engine engine;
    SceneObject& guard = engine.scene().createObject("Guard");
    NavMeshAgent* agent = nullptr;

    void SetUp() override {
        // The mesh goes in before the agent is added, and the guard is placed first too, so the
        // agent begins on the mesh at (-4, 0, 0), west of the wall.
        engine.navigation().setMesh(test::nav::bake(test::nav::wallLevel()));
        guard.transform().setPosition({-4, 0, 0});
        agent = &guard.addComponent<NavMeshAgent>();
        agent->speed = 4;
    }
};

TEST_F(AgentInScene, TheGuardWalksAroundTheWallAndArrives) {
    ASSERT_TRUE(agent->setDestination({4, 0, 0}));
    float t = 0;
    Vec3 last = guard.transform().position();
    // Ends on arrival or after 20 simulated seconds, and the check on t below tells which. The way
    // round the wall is roughly 14 m, under 4 s at 4 m/s.
    while (Vec3::distance(guard.transform().position(), {4, 0, 0}) > 0.1f && t < 20) {
        engine.step(kFrame);
        t += kFrame;
        const Vec3 now = guard.transform().position();
        // Tests the whole stretch walked in this frame, not just its end point, so a jump across
        // the 0.5 m thick wall would be caught as well.
        EXPECT_FALSE(test::nav::crossesWall(last, now)) << "at " << t << " s";
        last = now;
    }
    EXPECT_LT(t, 20.0f);
    // Facing the way it walked.
    EXPECT_GT(Vec3::dot(guard.transform().forward(), Vec3{1, 0, 0}), 0.0f);
}

TEST_F(AgentInScene, MovingTheObjectWarpsTheAgent) {
    // Lets the agent run once at the old place, so the next position is a change it has to notice,
    // not its starting point.
    engine.step(kFrame);
    guard.transform().setPosition({6, 0, 6});
    engine.step(kFrame);
    // Had the agent written its own position back, x would still be about -4.
    EXPECT_NEAR(guard.transform().position().x, 6, 0.05f);
    EXPECT_NEAR(guard.transform().position().z, 6, 0.05f);
}

TEST_F(AgentInScene, TurningTheObjectInCodeKeepsTheAgentWalking) {
    agent->updateRotation = false;
    ASSERT_TRUE(agent->setDestination({-4, 0, 8}));
    engine.step(kFrame);
    for (int i = 0; i < 60; ++i) {
        // Turns 6 degrees further each frame, ending at 59 * 6 = 354, the yaw checked below. A
        // turn must not be taken for a move, which would drop the path.
        guard.transform().setRotation(Quat::euler(0, static_cast<float>(i) * 6, 0));
        engine.step(kFrame);
    }
    EXPECT_TRUE(agent->hasPath());
    // 61 frames at 4 m/s give at most about 4.1 m, so passing 3 m leaves little room for restarts
    // along the way.
    EXPECT_GT(guard.transform().position().z, 3.0f);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 354, 0.01f);
}

TEST_F(AgentInScene, CallsOnAnInactiveAgentAreHarmless) {
    guard.setActive(false);
    EXPECT_FALSE(agent->setDestination({4, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    agent->resetPath();
    // A frame passes with the agent still inactive, so stepping is covered as well as the direct
    // calls.
    engine.step(kFrame);
    guard.setActive(true);
    // The refusals above must leave no lasting state: once active again, the same destination is
    // accepted.
    EXPECT_TRUE(agent->setDestination({4, 0, 0}));
}

} // namespace
