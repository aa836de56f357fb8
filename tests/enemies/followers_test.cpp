// Creatures that walk after someone over the navmesh: the girl, who keeps near the player
// without dogging his every step, and the plain follower.

#include <gtest/gtest.h>

#include "chaser_scene.h"
#include "enemies/girl_goin_player.h"
#include "enemies/sample_nav_mesh.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Each test puts one creature on the navmesh, steps frames, then reads the animator's bool, the
// agent's speed and the distance to the player. The girl works with two thresholds: standing, she
// sets off at a gap of about 7, and walking, she stops at 5, so in between her earlier state
// decides. The tests move the player by writing his position, which changes the gap at once, and
// step a frame before looking for the reaction.
struct Followers : ChaserScene {
    ControllerDesc girlBody;

    Followers() {
        girlBody.name = "girl_body";
        girlBody.parameters.push_back({"num", ParameterType::Bool, false});
        girlBody.states.push_back({"Stand", "", 1, {}, {}});
        girlBody.defaultState = "Stand";
        player->transform().setPosition({0, 0, 0});
    }

    GirlGoinPlayer& girl(Vec3 at, float speedRun = 3, bool withPlayer = true) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("Girl");
        o.transform().setPosition(at);
        auto& agent = o.addComponent<NavMeshAgent>();
        // At this acceleration a run speed of 3 is reached in about 0.03 s, so the ramp hardly
        // affects the distances checked.
        agent.acceleration = 100;
        agent.angularSpeed = 720;
        o.addComponent<Animator>().controller = &girlBody;
        auto& g = o.addComponent<GirlGoinPlayer>();
        // Player and SpeedRun are set while the construction scope is still open, so the component
        // is filled in by the time it ends.
        if (withPlayer) g.Player = *player;
        g.SpeedRun = speedRun;
        return g;
    }
    static bool walking(const Component& c) { return bodyOf(c).getBool("num"); }
    float gap(const Component& c) const {
        return Vec3::distance(c.transform().position(), player->transform().position());
    }
};

TEST_F(Followers, TheGirlSetsOffOnlyWhenThePlayerIsSevenMetresAwayOrMore) {
    struct Case {
        float distance;
        bool walks;
    };
    // A girl who has not walked yet must stand at 5 and 6.9 too; 6.9 and 7.1 close in on the
    // threshold from both sides.
    for (const Case c :
         {Case{3, false}, Case{5, false}, Case{6.9f, false}, Case{7.1f, true}, Case{12, true}}) {
        GirlGoinPlayer& g = girl({c.distance, 0, 0});
        frames(1);
        EXPECT_EQ(walking(g), c.walks) << c.distance;
        EXPECT_EQ(agentOf(g).speed, c.walks ? 3 : 0) << c.distance;
        frames(10);
        // Compares two booleans: the gap must have shrunk by more than 0.2 exactly when walking is
        // expected, for 12 to below 11.8.
        EXPECT_EQ(gap(g) < c.distance - 0.2f, c.walks) << c.distance << ": she stays put unless she walks";
        g.object().destroy();
        frames(1);
    }
}

TEST_F(Followers, TheGirlWalksToThePlayerAndStopsWithinFiveMetres) {
    GirlGoinPlayer& g = girl({12, 0, 0});
    frames(1);
    ASSERT_TRUE(walking(g));
    ASSERT_GT(framesUntil([&] { return !walking(g); }), 0);
    EXPECT_LE(gap(g), 5.0f);
    EXPECT_GT(gap(g), 4.8f) << "she stops as soon as she is near enough";
    EXPECT_EQ(agentOf(g).speed, 0);
    const Vec3 stoppedAt = g.transform().position();
    frames(50);
    EXPECT_LT(Vec3::distance(g.transform().position(), stoppedAt), 0.01f);
}

TEST_F(Followers, BetweenFiveAndSevenMetresTheGirlKeepsDoingWhatSheWasDoing) {
    GirlGoinPlayer& g = girl({12, 0, 0});
    ASSERT_GT(framesUntil([&] { return !walking(g); }), 0);

    // He steps back a little: she stays standing.
    player->transform().setPosition({-1.5f, 0, 0});
    // She stopped a little under 5 from the origin, so his step of 1.5 makes the gap about 6.4:
    // past the stopping distance, short of 7.
    frames(50);
    EXPECT_FALSE(walking(g));
    EXPECT_GT(gap(g), 6.0f);

    // Further: she follows, and keeps following while he stays between 5 and 7 metres ahead.
    player->transform().setPosition({-3, 0, 0});
    frames(1);
    ASSERT_TRUE(walking(g));
    // He is put 6 ahead of where she now stands after every frame, so she can never close to 5 and
    // has no reason to stop.
    Vec3 ahead = g.transform().position() + Vec3{-6, 0, 0};
    for (int i = 0; i < 30; ++i) {
        player->transform().setPosition(ahead);
        frames(1);
        ASSERT_TRUE(walking(g)) << "frame " << i;
        ahead = g.transform().position() + Vec3{-6, 0, 0};
    }
    ASSERT_GT(framesUntil([&] { return !walking(g); }), 0);
    EXPECT_LE(gap(g), 5.0f);
}

TEST_F(Followers, WithoutAPlayerTheGirlStands) {
    GirlGoinPlayer& g = girl({12, 0, 0}, 3, false);
    const Vec3 at = g.transform().position();
    frames(20);
    EXPECT_FALSE(walking(g));
    EXPECT_EQ(agentOf(g).speed, 0);
    EXPECT_LT(Vec3::distance(g.transform().position(), at), 0.01f);
}

TEST_F(Followers, TheFollowerWalksAfterItsTargetWhereverItGoes) {
    SceneObject* follower = nullptr;
    {
        Engine::Construction build(engine);
        follower = &engine.scene().createObject("Follower");
        follower->transform().setPosition({-10, 0, -10});
        follower->addComponent<NavMeshAgent>();
        follower->addComponent<SampleNavMesh>().Target = *player;
    }
    const auto near = [&] {
        return Vec3::distance(follower->transform().position(), player->transform().position()) < 0.6f;
    };
    ASSERT_GT(framesUntil(near), 0);
    player->transform().setPosition({10, 0, 5});
    frames(1);
    // Makes sure the move really broke contact; otherwise the wait below would prove nothing.
    EXPECT_FALSE(near());
    EXPECT_GT(framesUntil(near), 0) << "it follows the target to its new place";
}

} // namespace
