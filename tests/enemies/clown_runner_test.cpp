// The scripted runners (the clown the player sets off, the spider) and the clown put behind the
// player.

#include "chaser_scene.h"
#include "enemies/clown1.h"
#include "enemies/clown_chasing.h"
#include "enemies/cloun_agressive.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// The tests start scripted movers on a real agent and watch them by position, animator parameter
// and count of running sequences. The fixture holds what runners share: a one-state controller, a
// goal and a scream source. runner() builds a Clown1 wired to these, and nothing moves until go()
// is called, directly or through Go::pauk(). The last test leaves runner() aside and builds its
// own inactive clown, which ClownChasing places and wakes.
struct Runners : ChaserScene {
    ControllerDesc runnerBody;
    SceneObject* goal = nullptr;
    AudioSource* scream = nullptr;

    Runners() {
        runnerBody.name = "runner_body";
        // The run shows as a Bool "num", unlike the aggressive clown's integer of that name. One
        // state is enough, since the tests read the parameter and not a pose.
        runnerBody.parameters.push_back({"num", ParameterType::Bool, false});
        runnerBody.states.push_back({"Still", "", 1, {}, {}});
        runnerBody.defaultState = "Still";
        goal = &engine.scene().createObject("PointDie");
        goal->transform().setPosition({0, 0, 12});
        // The scream comes from the level, not from the runner, so that it outlives it.
        scream = &engine.scene().createObject("Scream").addComponent<AudioSource>();
    }
    Clown1& runner(const char* name = "Runner") {
        // Holds back the waking of the new components until the function returns, when the fields
        // below are filled.
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition({0, 0, -8});
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.acceleration = 100;
        auto& body = o.addComponent<Animator>();
        body.controller = &runnerBody;
        auto& r = o.addComponent<Clown1>();
        r.pointDie = goal->ref();
        r.SpeedRunToDie = 6;
        r._Mynavmesh = &agent;
        r._Animator = &body;
        r.Uzas = scream;
        return r;
    }
};

TEST_F(Runners, TheRunnerRunsToItsPointAndVanishesWithinTwoMetresOfIt) {
    for (bool withClip : {true, false}) {
        SCOPED_TRACE(withClip ? "with its clip" : "without a clip");
        // Both passes share one engine, so the log is emptied for played("laugh") to count this
        // pass alone.
        engine.audio().nullDevice()->clearLog();
        Clown1& r = runner();
        if (withClip) r.clip = sound("laugh");
        // The runner is destroyed at its goal, which leaves `r` dangling; this reference turns
        // false instead and can still be tested.
        const ObjectRef self = r.object().ref();
        frames(2);
        EXPECT_FALSE(bodyOf(r).getBool("num")) << "it waits to be started";

        r.go();
        EXPECT_EQ(agentOf(r).speed, 6);
        EXPECT_TRUE(bodyOf(r).getBool("num"));
        float last = 1e9f;
        ASSERT_GE(framesUntil([&] {
                      if (!self) return true;
                      // Keeps the distance from the last frame in which the runner existed. At 6
                      // m/s and 0.02 s a frame it covers 0.12 m a step, so the value must lie
                      // between 1.88 and 2.12.
                      last = Vec3::distance(self->transform().position(), goal->transform().position());
                      return false;
                  }, 10),
                  0);
        EXPECT_LE(last, 2 + 6 * kFrame) << "it vanished near its point";
        EXPECT_GT(last, 2 - 6 * kFrame) << "and no nearer than it had to";
        EXPECT_EQ(played("laugh"), withClip ? 1 : 0);
        EXPECT_EQ(engine.sequences().runningCount(), 0u);
    }
}

TEST_F(Runners, ARunnerWhosePointCannotBeReachedKeepsRunning) {
    goal->transform().setPosition({0, 0, 40}); // off the floor
    Clown1& r = runner();
    r.go();
    runFor(10);
    ASSERT_TRUE(r.object().activeSelf());
    EXPECT_TRUE(bodyOf(r).getBool("num"));
    // The sequence that waits for the arrival has no time limit that ends it within these ten
    // seconds.
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
}

TEST_F(Runners, TheSpidersRunBelongsToGoAndStillEndsWithTheSpider) {
    Clown1& spider = runner("Spider");
    const ObjectRef self = spider.object().ref();
    SceneObject& cue = engine.scene().createObject("SpiderCue");
    Go& go = cue.addComponent<Go>();
    go.Pauk = &spider;
    // The sequence is started from the cue's component, yet it has to end when the spider, a
    // different object, is destroyed.
    go.pauk();
    EXPECT_TRUE(bodyOf(spider).getBool("num"));
    ASSERT_GE(framesUntil([&] { return !self; }, 10), 0);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);

    // A cue without its spider does nothing.
    go.pauk();
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Runners, TheClownPutBehindThePlayerStartsFollowingAtOnce) {
    SceneObject& back = engine.scene().createObject("PlayerBack", player);
    back.transform().setLocalPosition({0, 0, -3});
    player->transform().setPosition({4, 0, 4});
    // Turned 90 degrees the player faces +x, so the local offset (0, 0, -3) lands at (4 - 3, 0, 4)
    // = (1, 0, 4), the spot expected below.
    player->transform().setEulerAngles({0, 90, 0});
    SceneObject* clownObject = nullptr;
    {
        Engine::Construction build(engine);
        clownObject = &engine.scene().createObject("Clown");
        clownObject->addComponent<NavMeshAgent>();
        auto& c = clownObject->addComponent<ClounAgressive>();
        c.PlayerTransform = player->ref();
        // With a distance of 1, three metres lies beyond twice it, where a standing clown sets
        // off, and short of four times it, where the clown gives up.
        c.distToPoint = 1;
        c.speedWalk = 1.5f;
        // Switched off while still under construction, so the clown first wakes in ClownActive().
        clownObject->setActive(false);
    }
    SceneObject& cue = engine.scene().createObject("ClownCue");
    ClownChasing& chasing = cue.addComponent<ClownChasing>();
    chasing.Clown = clownObject->ref();
    chasing.PlayerBack = back.ref();
    chasing.ClownActive();

    EXPECT_TRUE(clownObject->activeSelf());
    EXPECT_NEAR(Vec3::distance(clownObject->transform().position(), {1, 0, 4}), 0, 1e-3f);
    EXPECT_NEAR(clownObject->transform().eulerAngles().y, 90, 1e-3f);
    const ClounAgressive& c = *clownObject->getComponent<ClounAgressive>();
    // No frame is stepped after ClownActive(), so the state and the walking speed must be set
    // within that call.
    EXPECT_EQ(c.stateValue(), 2);
    EXPECT_EQ(agentOf(c).speed, 1.5f) << "three metres back it walks after the player";
}

} // namespace
