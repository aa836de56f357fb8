// The wolf: waits, howls once cued, runs off when its howl ends and disappears at its point.

#include "animal_scene.h"
#include "enemies/woolf.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"

namespace gloam::test {
namespace {

// The wolf's states as the tests read them: 0 waits, 2 howls, 1 runs.
struct Wolf : AnimalScene {
    SceneObject* point = nullptr;
    const AudioClipDesc* cry = sound("wolf cry");

    Wolf() {
        // The wolf starts at z -5, so it has 15 units to go and stops within 1 of the point: about
        // 3.5 s at speed 4.
        point = &place("WolfPoint", {0, 0, 10});
        // The howl hands over to the run a second in.
        clip("howl").events.push_back({1.0f, "EvenFinishVoi", {}});
    }
    // The fields are set in the callback because the gas flag already decides what the wolf does
    // at its creation.
    Woolf& wolf(bool gas = false) {
        return animal<Woolf>({0, 0, -5}, [&](Woolf& w) {
            w.speed = 4;
            w.DistToPoint = 1;
            w.Point = point->ref();
            w.woolf_Gas = gas;
            w.getComponent<AudioSource>()->clip = cry;
        }, "Woolf");
    }
    // Counts every start of the cry since the engine was made, so one cry over a whole test reads
    // as 1.
    int cries() {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == "wolf cry";
        return n;
    }
};

TEST_F(Wolf, WaitsHowlsWhenCuedThenRunsToItsPointAndDisappears) {
    Woolf& w = wolf();
    const ObjectRef self = w.object().ref();
    frames(30);
    EXPECT_EQ(w.stateValue(), 0);
    EXPECT_EQ(playing(self), "idleNormal");
    EXPECT_EQ(agentOf(w).speed, 0);
    EXPECT_EQ(cries(), 0);

    w.pointGo = true;
    frames(1);
    EXPECT_EQ(w.stateValue(), 2);
    EXPECT_EQ(playing(self), "howl");
    EXPECT_EQ(agentOf(w).speed, 0);
    // Stops just short of the event at 1 s; the next 0.2 s carries the howl past it.
    runFor(0.9);
    EXPECT_EQ(playing(self), "howl");
    EXPECT_NEAR(w.transform().position().z, -5, 0.01f);

    runFor(0.2); // the howl's event
    EXPECT_EQ(w.stateValue(), 1);
    EXPECT_EQ(playing(self), "run");
    EXPECT_EQ(agentOf(w).speed, 4);
    EXPECT_EQ(cries(), 1);
    // The waiting and howling loops have ended by their tests: only the run goes on.
    EXPECT_EQ(engine.sequences().runningCount(), 1u);

    ASSERT_GT(framesUntil([&] { return !self->activeSelf(); }), 0);
    EXPECT_LE(Vec3::distance(self->transform().position(), point->transform().position()), 1.0f);
    // The run's sequence is counted out only after one more frame.
    frames(1);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Wolf, WithGasItRunsOffFromItsCreationAndNeverWaitsOrHowls) {
    Woolf& w = wolf(true);
    const ObjectRef self = w.object().ref();
    EXPECT_EQ(w.stateValue(), 1);
    std::vector<std::string> seen;
    // The time limit makes a wolf that never arrives fail the check below instead of looping
    // forever.
    while (self->activeSelf() && engine.time().time() < 20) {
        w.pointGo = true; // a cue on the way changes nothing
        // Only changes of clip are kept, so a single "run" at the end means no other clip was seen
        // on any frame.
        if (seen.empty() || seen.back() != playing(self)) seen.push_back(playing(self));
        frames(1);
    }
    EXPECT_FALSE(self->activeSelf());
    EXPECT_EQ(seen, std::vector<std::string>{"run"});
    // The cry comes even without a howl.
    EXPECT_EQ(cries(), 1);
}

TEST_F(Wolf, ACueWhileHowlingStartsNoSecondHowl) {
    Woolf& w = wolf();
    w.pointGo = true;
    frames(2);
    ASSERT_EQ(w.stateValue(), 2);
    // Dropping and raising the cue gives a fresh one in mid-howl; a second howl would show as a
    // second running sequence.
    w.pointGo = false;
    frames(1);
    w.pointGo = true;
    frames(1);
    EXPECT_EQ(w.stateValue(), 2);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
}

TEST_F(Wolf, WithoutItsPointItHowlsButStaysWhereItIs) {
    Woolf& w = wolf();
    // Destroyed before the cue, so the howl's event still switches to the run at 1 s, but the run
    // has no target and ends without moving or hiding the wolf.
    point->destroy();
    w.pointGo = true;
    runFor(1.5);
    EXPECT_EQ(w.stateValue(), 1);
    EXPECT_TRUE(w.object().activeSelf());
    EXPECT_NEAR(w.transform().position().z, -5, 0.01f);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

} // namespace
} // namespace gloam::test
