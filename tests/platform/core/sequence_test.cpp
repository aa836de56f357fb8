/*
 * Steps an Engine in fixed 0.02 s frames and checks when sequences, coroutines that a component
 * starts and owns, begin, resume and end. Clock's sequences append marks that carry the number of
 * updates so far, so one string compare covers both what ran and in which frame. Tests start a
 * sequence, advance the engine, then read the marks or ask isRunning() about the handle. The later
 * tests separate the component that starts a sequence from the one whose member function it runs.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;

// A component whose sequences write what they did and when.
class Clock : public Component {
public:
    std::vector<std::string> marks;
    int updates = 0;
    void update() override { ++updates; }

    // The suffix is the update count at the moment of writing: "begin@1" was written after one
    // update and before the second.
    void mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(updates)); }

    Sequence waitTwoSeconds() {
        mark("begin");
        co_await wait(2.0f);
        mark("after2s");
    }
    Sequence everyFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            mark("tick");
            co_await nextFrame();
        }
    }
    Sequence forever() {
        // Has no end of its own, so a test that sees it stop knows that something outside the loop
        // ended it.
        for (;;) {
            mark("loop");
            co_await wait(0.1f);
        }
    }
    Sequence deactivateSelf() {
        mark("before");
        // The object goes inactive while this body is still executing. The step must go on to the
        // next co_await, and nothing after that may run.
        object().setActive(false);
        mark("after");
        co_await nextFrame();
        mark("never");
    }
};

struct Sequences : testing::Test {
    Engine engine;
    SceneObject& owner = engine.scene().createObject("Owner");
    Clock& clock = owner.addComponent<Clock>();
    // Brings updates to 1 before each test body, hence the "@1" in the expected marks.
    void SetUp() override { engine.step(kFrame); } // clock has started
};

TEST_F(Sequences, TheFirstStepRunsInsideTheCaller) {
    clock.startSequence(clock.waitTwoSeconds());
    // No engine step comes between the start and this check, so the mark can only come from the
    // startSequence() call itself.
    ASSERT_EQ(clock.marks.size(), 1u);
    EXPECT_EQ(clock.marks[0], "begin@1");
}

TEST_F(Sequences, ATwoSecondWaitResumesOnTheFirstFrameAtOrAfterTwoSecondsAfterUpdate) {
    const double startedAt = engine.time().time();
    clock.startSequence(clock.waitTwoSeconds());
    while (clock.marks.size() < 2) {
        engine.step(kFrame);
        // Bounds the loop: if the wait never resumed, the test would fail at 2.1 s instead of
        // spinning forever.
        ASSERT_LT(engine.time().time(), startedAt + 2.1);
    }
    // The tolerance is far below the 0.02 s frame, so resuming one frame early or late fails.
    EXPECT_NEAR(engine.time().time() - startedAt, 2.0, 1e-4);
    // The frame's update ran before the sequence resumed.
    EXPECT_EQ(clock.marks[1], "after2s@" + std::to_string(clock.updates));
}

TEST_F(Sequences, TimeScaleZeroFreezesWaitsButNotFrames) {
    clock.startSequence(clock.waitTwoSeconds());
    clock.startSequence(clock.everyFrame(3));
    engine.time().setTimeScale(0);
    // 250 frames pass while scaled time stands still. The ticks need frames, the two-second wait
    // needs scaled time.
    engine.run(5.0f, kFrame);
    EXPECT_EQ(std::count(clock.marks.begin(), clock.marks.end(), "after2s@" + std::to_string(clock.updates)), 0);
    // The first tick comes from the start call and two more from the following frames. A resumed
    // wait would add a fifth mark, whatever its update count.
    EXPECT_EQ(clock.marks.size(), 4u); // begin and three ticks
    engine.time().setTimeScale(1);
    engine.run(2.0f, kFrame);
    // rfind() with position 0 is a prefix test, which leaves the update count out of the
    // comparison.
    EXPECT_EQ(clock.marks.back().rfind("after2s", 0), 0u);
}

TEST_F(Sequences, DeactivatingTheOwnerEndsItForGood) {
    SequenceHandle h = clock.startSequence(clock.forever());
    engine.run(0.25f, kFrame);
    const auto ticks = clock.marks.size();
    owner.setActive(false);
    // Checked with no step in between: the sequence has to end inside setActive(), not on the next
    // frame.
    EXPECT_FALSE(clock.isRunning(h));
    owner.setActive(true);
    // A sequence that was merely paused would add about ten marks in this second.
    engine.run(1.0f, kFrame);
    EXPECT_EQ(clock.marks.size(), ticks);
}

TEST_F(Sequences, AStepThatDeactivatesItsOwnObjectRunsToItsEnd) {
    clock.startSequence(clock.deactivateSelf());
    // With the object active again, silence in the coming frames shows that the sequence has
    // ended, not that its object is asleep.
    owner.setActive(true);
    engine.run(0.2f, kFrame);
    EXPECT_EQ(clock.marks, (std::vector<std::string>{"before@1", "after@1"}));
}

TEST_F(Sequences, StartingASecondNeverStopsTheFirstAndStopEndsOne) {
    SequenceHandle a = clock.startSequence(clock.forever());
    SequenceHandle b = clock.startSequence(clock.forever());
    EXPECT_TRUE(clock.isRunning(a));
    EXPECT_TRUE(clock.isRunning(b));
    clock.stopSequence(a);
    EXPECT_FALSE(clock.isRunning(a));
    EXPECT_TRUE(clock.isRunning(b));
    clock.stopAllSequences();
    EXPECT_FALSE(clock.isRunning(b));
    // The engine-wide count confirms that neither sequence is left behind, beyond what the two
    // handles report.
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(Sequences, ADestroyedSubjectEndsASequenceAnotherComponentOwns) {
    SceneObject& other = engine.scene().createObject("Other");
    Clock& subject = other.addComponent<Clock>();
    // The owner starts the subject's member sequence on its own behalf.
    SequenceHandle h = clock.startSequence(subject.forever());
    engine.run(0.1f, kFrame);
    EXPECT_TRUE(clock.isRunning(h));
    other.destroy();
    // The check comes after some frames, so the end may take effect during stepping instead of
    // inside destroy().
    engine.run(0.3f, kFrame);
    EXPECT_FALSE(clock.isRunning(h));
}

TEST_F(Sequences, ASequenceOwnedByAnotherComponentSurvivesItsSubjectsDeactivation) {
    SceneObject& other = engine.scene().createObject("Other");
    Clock& subject = other.addComponent<Clock>();
    SequenceHandle h = clock.startSequence(subject.forever());
    // The owner's object stays active. Deactivation ends what the object's own components started,
    // not a sequence that merely runs one of its member functions.
    other.setActive(false);
    engine.run(0.3f, kFrame);
    EXPECT_TRUE(clock.isRunning(h));
}

TEST_F(Sequences, WaitForResumesWhenTheOtherEnds) {
    struct Waiter : Component {
        bool done = false;
        Sequence waitOn(SequenceHandle other) {
            co_await waitFor(other);
            done = true;
        }
    };
    auto& waiter = owner.addComponent<Waiter>();
    SequenceHandle two = clock.startSequence(clock.waitTwoSeconds());
    waiter.startSequence(waiter.waitOn(two));
    // 1.9 s is short of the two-second wait. The next run brings the total to 2.1 s, which leaves
    // the waiter a few frames to notice the end.
    engine.run(1.9f, kFrame);
    EXPECT_FALSE(waiter.done);
    engine.run(0.2f, kFrame);
    EXPECT_TRUE(waiter.done);
}

} // namespace
