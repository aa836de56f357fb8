// Footsteps: one at a time, quieter while one sounds, and back after whatever took the player
// over lets go of it.

#include "player_fixture.h"

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/joystick.h"
#include "player/button_sprint.h"
#include "player/first_person_controller.h"

using namespace gloam;
using gloam::test::PlayerFixture;

namespace {

// Walks and sprints a FirstPersonController by setting the static flags Joystick::moveBool and
// ButtonSprint::run, then judges the footsteps by what reached the audio log. The controller's
// stepTrue flag marks a running step sequence, so the tests follow it beside the logged plays. The
// base fixture resets the statics around each test, which keeps a held stick or sprint from
// leaking into the next one.
struct Footsteps : PlayerFixture {
    SceneObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    AudioSource* source = nullptr;
    ButtonSprint* sprint = nullptr;
    Joystick* joystick = nullptr;

    Footsteps() {
        Engine::Construction build(engine);
        player = &engine.scene().createObject("Player");
        source = &player->addComponent<AudioSource>();
        source->playOnAwake = false;
        fpc = &player->addComponent<FirstPersonController>();
        fpc->timeStep = 0.5f;
        fpc->timeStepSprint = 0.3f;
        // Longer than the steps' spacing, so that overlapping sequences would show.
        for (const char* name : {"step_1", "step_2", "step_3"})
            fpc->_clipStep.push_back(sound(name, 0.8f));
        sprint = &engine.scene().createObject("UI_Button_Sprint").addComponent<ButtonSprint>();
        sprint->Player = fpc;
        joystick = &engine.scene().createObject("Jostyc").addComponent<Joystick>();
    }

    struct Step {
        double time;
        float volume;
    };
    // Filters the log to one-shots whose clip name starts with "step_"; rfind with position 0 is a
    // prefix test. The result is a copy, so it stays valid after clearLog.
    std::vector<Step> steps() {
        std::vector<Step> out;
        for (const AudioLogEntry& e : audioLog().log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip.rfind("step_", 0) == 0)
                out.push_back({e.time, e.volume});
        return out;
    }
    // The tolerance absorbs rounding in summed frame times. Fewer than two steps pass unchecked,
    // so the callers assert the count first.
    void expectSpaced(float atLeast) {
        const auto s = steps();
        for (std::size_t i = 1; i < s.size(); ++i)
            EXPECT_GE(s[i].time - s[i - 1].time, atLeast - 1e-4) << "step " << i;
    }
};

TEST_F(Footsteps, WalkingStepsNeverOverlapAndLeaveTheVolumeAtSevenTenths) {
    frames(1);
    Joystick::moveBool = true;
    runFor(3);
    const auto s = steps();
    // Three seconds at 0.5 s spacing fit six steps, at 0, 0.5 and so on to 2.5; five allows for
    // waits that round up to a whole frame.
    ASSERT_GE(s.size(), 5u);
    ASSERT_LE(s.size(), 6u);
    expectSpaced(fpc->timeStep);
    for (const Step& step : s)
        EXPECT_FLOAT_EQ(step.volume, 0.2f);
    EXPECT_TRUE(fpc->stepTrue);

    // A second sequence cannot start while one runs.
    const std::size_t before = s.size();
    // Called directly, without stepping the engine, so no time passes and an extra play could come
    // only from a second sequence.
    fpc->update();
    EXPECT_EQ(steps().size(), before);

    Joystick::moveBool = false;
    // Longer than one 0.5 s spacing, so the sequence that is still waiting can finish, restore the
    // volume and clear stepTrue.
    runFor(0.6);
    EXPECT_FALSE(fpc->stepTrue);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_EQ(steps().size(), before);
}

TEST_F(Footsteps, SprintStepsComeAtTheSprintSpacing) {
    frames(1);
    ButtonSprint::run = true;
    runFor(3);
    const auto s = steps();
    // At 0.3 s spacing three seconds hold ten steps; eight leaves room for frame rounding.
    ASSERT_GE(s.size(), 8u);
    ASSERT_LE(s.size(), 10u);
    expectSpaced(fpc->timeStepSprint);
}

TEST_F(Footsteps, TakingThePlayerOverWithTheReleasesLetsThemResumeAfterwards) {
    frames(1);
    Joystick::moveBool = true;
    frames(5);
    ASSERT_TRUE(fpc->stepTrue);
    ButtonSprint::run = true;

    // A cut-scene hides the player mid-step: the step's sequence ends with it.
    player->setActive(false);
    runFor(1);
    // The flag outlives the sequence that would have cleared it, so whoever takes the player over
    // must clear it by hand.
    EXPECT_TRUE(fpc->stepTrue);
    fpc->stepTrue = false;
    sprint->obnull();
    joystick->obnull();
    EXPECT_FALSE(ButtonSprint::run);
    EXPECT_FALSE(Joystick::moveBool);
    audioLog().clearLog();

    player->setActive(true);
    Joystick::moveBool = true; // the player takes the stick again
    frames(1);
    EXPECT_EQ(steps().size(), 1u);
}

// The same takeover with stepTrue left set: moveBool is still true, but the stale flag keeps a new
// sequence from starting.
TEST_F(Footsteps, WithoutTheResetTheStepsStaySilent) {
    frames(1);
    Joystick::moveBool = true;
    frames(5);
    player->setActive(false);
    runFor(1);
    audioLog().clearLog();
    player->setActive(true);
    runFor(2);
    EXPECT_TRUE(steps().empty());
}

} // namespace
