// The scenario runner on a small game of its own (runner_fixture.h): what the transcript says,
// how expectations pass and fail, that a seed gives the same run, and that the controls reach
// the game as a player would work them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/runner_fixture.h"
#include "platform/app/scene_manager.h"
#include "platform/core/state_probes.h"
#include "platform/navigation/nav_scenes.h"
#include "platform/navigation/navigation.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/ui_fixture.h"
#include "runner/steering.h"

namespace gloam::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Runner = RunnerFixture;

// The load takes one frame and each tap one more, so the seven taps, the load and the 120 frames
// of "wait 2" make 128. The times in the transcript follow from that: the first tap is at 2/60 s,
// printed as 0.03, and the last at 128/60 s, printed as 2.13.
TEST_F(Runner, TranscriptTellsWhatThePlayerNoticesFrameByFrame) {
    const app::RunResult r = run("load hall\n"
                                 "tap Canvas/Open\n"
                                 "tap Canvas/Save\n"
                                 "tap Canvas/Save   # the bell again, too soon to be news\n"
                                 "tap Canvas/Menu   # the pause panel with its inner panel: one line\n"
                                 "tap Canvas/Menu\n"
                                 "tap Canvas/Menu   # shown again: told again\n"
                                 "wait 2\n"
                                 "tap Canvas/Save\n");
    ASSERT_TRUE(r.passed) << r.failure;
    // What is missing matters as much as what is listed: the second save, at 0.07, has no sound
    // line, and the tap that closes the pause panel, at 0.10, has no line at all. The order within
    // one frame is checked too.
    EXPECT_THAT(
        lines(),
        ElementsAre("[   0.00 s] hall  scene loaded (index 0)", "[   0.02 s] hall  panel: Canvas",
                    "[   0.02 s] hall  text: Find the key", "[   0.02 s] hall  text: Open",
                    "[   0.03 s] hall  door opened: Cellar door", "[   0.03 s] hall  item taken: Rusty key",
                    "[   0.03 s] hall  text: The door is open",
                    "[   0.05 s] hall  checkpoint saved (2 values)", "[   0.05 s] hall  sound: bell (Bell)",
                    "[   0.07 s] hall  checkpoint saved (2 values)", "[   0.08 s] hall  panel: Canvas/Pause",
                    "[   0.08 s] hall  text: Paused", "[   0.12 s] hall  panel: Canvas/Pause",
                    "[   0.12 s] hall  text: Paused", "[   2.13 s] hall  checkpoint saved (2 values)",
                    "[   2.13 s] hall  sound: bell (Bell)"));
    EXPECT_EQ(r.frames, 128u);
    EXPECT_NEAR(r.gameSeconds, 128 / 60.0, 1e-9);
}

// The text "Open" belongs to the Label, a child of the button, so the tap has to find its way from
// the label to the control above it.
TEST_F(Runner, TapTextTapsTheControlWhoseLabelShowsIt) {
    app::RunResult r = run("load hall\ntap text \"Open\"\n");
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_THAT(lines(), ::testing::Contains(HasSubstr("door opened: Cellar door")));
    // A caption is no control, and a hidden label cannot be read.
    for (const char* line : {"tap text \"Find the key\"", "tap text \"Paused\""}) {
        // Runs on the same runner as before; loading hall again brings the scene back to its
        // start.
        r = run(cat("load hall\n", line, "\n"));
        EXPECT_FALSE(r.passed) << line;
        EXPECT_THAT(r.failure, HasSubstr("no control on the screen shows")) << line;
    }
}

// The load is asked of the scene manager between two runs, not by a "load" line, and comes through
// during the frames of the second run.
TEST_F(Runner, ASceneLoadedByTheGameIsInTheTranscriptWithItsName) {
    ASSERT_TRUE(run("load hall").passed);
    engine().scenes().loadSceneAsync("yard");
    // build.json lists hall and yard in that order, so yard is index 1; the scene is checked by
    // name and by index.
    const app::RunResult r = run("wait 0.1\nexpect scene yard\nexpect scene 1");
    ASSERT_TRUE(r.passed) << r.failure;
    // The "] " is the end of the time stamp. Starting there checks the scene's column without
    // fixing the time.
    EXPECT_THAT(lines(), ::testing::Contains(HasSubstr("] yard  scene loaded (index 1)")));
}

TEST_F(Runner, AFailedExpectStopsTheRunNamingTheLineAndWhatWasFound) {
    const app::RunResult r = run("load hall\n"
                                 "# the door is still shut here\n"
                                 "expect text \"The door is open\"\n"
                                 "tap Canvas/Open\n");
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.failedLine, 3);
    // The list holds the texts now on the screen. "Paused" is not among them, as its panel is
    // inactive.
    EXPECT_EQ(r.failure, "test.txt:3: expect text \"The door is open\": no text on the screen shows it; "
                         "shown: \"Find the key\", \"Open\"");
    // Nothing after the failure ran.
    EXPECT_THAT(lines(), ::testing::Not(::testing::Contains(HasSubstr("The door is open"))));
    EXPECT_FALSE(RunnerSign::doorOpen);
}

TEST_F(Runner, LinesThatCannotBeDoneSayWhy) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The reasons follow from hall.json. Caption sits 300 above the canvas centre (640, 360),
    // hence (640, 660). Wheel is straight ahead of the camera but a metre lower, hence x = 640 and
    // a y below 360. No object there is tagged Player and none has a RunnerLooker, so walking and
    // looking have nothing to work on. The build has only scenes 0 and 1, so 7 is out of range.
    const std::vector<Case> cases = {
        {"tap Canvas/Nope", "no object at @Canvas/Nope"},
        {"tap Canvas/Pause/Title",
         "@Canvas/Pause/Title is not on the screen: it is inside Canvas/Pause, which is inactive"},
        {"tap Canvas/Caption", "nothing takes a press at the centre of @Canvas/Caption (640, 660)"},
        {"tap Wheel", "@Wheel is not part of the screen interface (no canvas above it); press it instead"},
        {"press Wheel", "press Wheel: a press at @Wheel's screen point (640, 235) hits nothing (has it a collider?)"},
        {"press Canvas/Nope", "no object at @Canvas/Nope"},
        {"drag 90", "no finger is down: press a world object first"},
        {"release", "no finger is down to lift"},
        {"load 7", "the scene could not be loaded: "},
        {"load cellar", "the scene could not be loaded: "},
        {"walk to Wheel", "there is no active object tagged \"Player\" to walk"},
        {"look at Wheel", "the look pad turns nothing: the view has not moved in 1 s of pushing"},
        {"expect active Canvas/Pause/Title", "@Canvas/Pause/Title is inside Canvas/Pause, which is inactive"},
        {"expect active Canvas/Pause", "@Canvas/Pause is inactive"},
        {"expect inactive Canvas/Caption", "@Canvas/Caption is active"},
        {"expect inactive Canvas/Nope",
         "no object at @Canvas/Nope (if it should no longer be there, expect gone)"},
        {"expect gone Canvas/Pause", "@Canvas/Pause is still there (inactive)"},
        {"expect text \"Paused\"", "no text on the screen shows it"},
        {"expect flag runner.doorOpen true", "runner.doorOpen is false"},
        {"expect flag runner.doorOpen 3", "runner.doorOpen is false"},
        {"expect flag runner.nothing true", "no flag named 'runner.nothing' is registered (registered: "},
        {"expect saved Door_1", "\"Door_1\" is not saved"},
        {"expect scene yard", "the current scene is hall (index 0)"},
        {"expect scene 1", "the current scene is hall (index 0)"},
    };
    for (const Case& c : cases) {
        // A new runner for each case, so that no flag, save or finger left by one line changes the
        // message of the next.
        fresh();
        const app::RunResult r = run(cat("load hall\n", c.line));
        EXPECT_FALSE(r.passed) << c.line;
        EXPECT_THAT(r.failure, StartsWith(cat("test.txt:2: ", c.line, ": "))) << c.line;
        EXPECT_THAT(r.failure, HasSubstr(c.message)) << c.line;
    }
}

// Checks the passing side of each expectation first, then turns the state round on the same runner
// to read the messages of those that fail.
TEST_F(Runner, ExpectationsThatHoldLetTheRunGoOn) {
    bool dead = false;
    // The probe holds a reference to `dead`, so changing the local changes what the next
    // expectation sees. The former probe is kept to be put back at the end.
    const StateProbe previous =
        swapStateProbe(std::string(kPlayerDeadProbe), [&dead](Engine&) { return Value(dead); });
    // The flag and the save are checked before and after the taps that change them, which shows
    // that the expectations read the present state. "the k" passes because a part of a shown text
    // is enough.
    const app::RunResult r = run("load hall\n"
                                 "expect scene hall\n"
                                 "expect scene 0\n"
                                 "expect text \"Find the key\"\n"
                                 "expect text \"the k\"\n"
                                 "expect active Canvas/Caption\n"
                                 "expect inactive Canvas/Pause/Title\n"
                                 "expect gone Canvas/Nothing\n"
                                 "expect flag runner.doorOpen false\n"
                                 "expect unsaved Door_1\n"
                                 "expect alive\n"
                                 "tap Canvas/Open\n"
                                 "tap Canvas/Save\n"
                                 "expect flag runner.doorOpen true\n"
                                 "expect saved Door_1\n"
                                 "expect saved Door_1 true\n"
                                 "expect saved LastLevel 2\n");
    EXPECT_TRUE(r.passed) << r.failure;

    dead = true;
    // These runs have no "load": they go on in the scene, and with the saves, that the first run
    // left.
    EXPECT_TRUE(run("expect dead").passed);
    const app::RunResult alive = run("expect alive");
    EXPECT_EQ(alive.failure, "test.txt:1: expect alive: the player is dead");
    // The checkpoint saved LastLevel as the integer 2; the message gives the type along with the
    // value.
    const app::RunResult value = run("expect saved LastLevel 3");
    EXPECT_EQ(value.failure, "test.txt:1: expect saved LastLevel 3: \"LastLevel\" holds int 2");
    const app::RunResult unsaved = run("expect unsaved LastLevel");
    EXPECT_EQ(unsaved.failure, "test.txt:1: expect unsaved LastLevel: \"LastLevel\" is saved: int 2");
    // The registry outlives the test, and the probe refers to a local, so it must be taken out
    // before returning. That is why the checks above are EXPECTs: an ASSERT would return early and
    // skip this.
    swapStateProbe(std::string(kPlayerDeadProbe), previous);
}

TEST_F(Runner, ARunStartsFromTheProcesssStartingStateAndAFreshStore) {
    // Changes both things that could leak into a later run: the static flag, by the door, and the
    // store, by the checkpoint.
    ASSERT_TRUE(run("load hall\ntap Canvas/Open\ntap Canvas/Save\nexpect flag runner.doorOpen true").passed);
    // A later run in the same process: the statics are back, the saves are gone.
    runner = std::make_unique<app::ScenarioRunner>(runnerContent(), nullptr, app::RunnerOptions{});
    // The same two things, read through the new runner before anything in it has set them.
    const app::RunResult r = run("load hall\nexpect flag runner.doorOpen false\nexpect unsaved Door_1");
    EXPECT_TRUE(r.passed) << r.failure;
}

TEST_F(Runner, TheFrameRateAndTheLanguageAreTheRunsOwn) {
    // The options are the seed, the frames a second and the language. The old runner goes with
    // this assignment, so an Engine reference taken before it would dangle.
    runner = std::make_unique<app::ScenarioRunner>(runnerContent(), nullptr, app::RunnerOptions{1, 30, "ru"});
    // The language is already set before a scene is loaded.
    EXPECT_EQ(engine().localization().language(), "ru");
    const app::RunResult r = run("load hall\nwait 1");
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_EQ(r.frames, 31u); // the load's frame, then a second at 30 frames a second
    // The engine's clock must agree with the count of frames: 31 frames of 1/30 s are about 1.033
    // s.
    EXPECT_NEAR(engine().time().unscaledTime(), 31 / 30.0, 1e-4);
}

TEST_F(Runner, EachSceneStartsItsRandomNumbersFromTheSeed) {
    ASSERT_TRUE(run("load hall").passed);
    // Nothing in hall draws a number until Omen is tapped, so this is the first draw after the
    // load.
    const float first = engine().random().value();
    engine().random().value(); // whatever the first scene drew besides
    ASSERT_TRUE(run("load yard").passed);
    // An exact comparison is right here: the same seed gives the same first number, bit for bit.
    // Without a new start this would be the third number of the sequence.
    EXPECT_EQ(engine().random().value(), first);
}

TEST_F(Runner, TheSameSeedGivesTheSameTranscript) {
    const char* script = "load hall\n"
                         "tap Canvas/Omen\n"
                         "wait 0.5\n"
                         "tap Canvas/Omen\n"
                         "tap Canvas/Open\n"
                         "tap Canvas/Omen\n";
    // The lambda returns a copy, not the reference that lines() gives, because its return type is
    // deduced without one. The copy is needed: the next fresh() destroys the runner that owns the
    // lines. As it returns a value, it can use EXPECT but not ASSERT.
    auto transcript = [&](std::uint64_t seed) {
        fresh(seed);
        const app::RunResult r = run(script);
        EXPECT_TRUE(r.passed) << r.failure;
        return lines();
    };
    const std::vector<std::string> first = transcript(7);
    // Makes sure that a random number did reach the transcript; otherwise the comparison of equal
    // seeds would prove nothing.
    EXPECT_THAT(first, ::testing::Contains(HasSubstr("text: Omen ")));
    EXPECT_EQ(transcript(7), first);
    EXPECT_NE(transcript(8), first); // the seed reaches the game's random numbers
}

TEST_F(Runner, WalkToSteersThePlayerAlongTheNavmeshAroundAWall) {
    ASSERT_TRUE(run("load yard").passed);
    // The first run leaves yard loaded, so the mesh can be set by hand before the walk starts in a
    // run of its own.
    engine().navigation().setMesh(nav::bake(nav::wallLevel()));
    const app::RunResult r = run("walk to @Key within 0.5");
    ASSERT_TRUE(r.passed) << r.failure;
    const SceneObject* player = find("Player");
    EXPECT_LE(app::groundDistance(player->transform().position(), {4, 0, 0}), 0.5f);
    const auto& trail = player->getComponent<RunnerWalker>()->trail;
    // With fewer points the loop below would have next to nothing to check.
    ASSERT_GT(trail.size(), 2u);
    // The walker adds one point a frame, at most 3 / 60 = 0.05 m from the last. Each step is
    // tested against the wall, as the walker itself has no collision and would go straight
    // through.
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(nav::crossesWall(trail[i - 1], trail[i])) << "through the wall at step " << i;
    // Around the wall's end (about 15 m at 3 m/s), not straight through it (8 m).
    EXPECT_GT(r.gameSeconds, 4.0);
    EXPECT_EQ(engine().input().axis("Vertical"), 0); // the stick is let go
}

TEST_F(Runner, WalkToWithoutANavmeshWalksStraightAtTheTarget) {
    // "Key" is the one at the root, at (4, 0, 0), not Island/Key. The player starts at x = -4, so
    // the way is 8 m.
    const app::RunResult r = run("load yard\nwalk to Key within 0.3\nexpect scene yard");
    ASSERT_TRUE(r.passed) << r.failure;
    EXPECT_LE(app::groundDistance(find("Player")->transform().position(), {4, 0, 0}), 0.3f);
    // (8 - 0.3) / 3 is about 2.57 s, and the load's frame makes it 2.58. The tolerance of 0.05 s
    // is three frames.
    EXPECT_NEAR(r.gameSeconds, (8 - 0.3) / 3.0 + 1 / 60.0, 0.05); // 3 m/s, after the load's frame
}

TEST_F(Runner, WalkToSomewhereTheNavmeshDoesNotReachEndsStuck) {
    ASSERT_TRUE(run("load yard").passed);
    engine().navigation().setMesh(nav::bake(nav::islandLevel()));
    // Island/Key lies at x = 10, where the path over this mesh cannot end.
    const app::RunResult r = run("walk to Island/Key within 0.5");
    EXPECT_FALSE(r.passed);
    // The message is checked in three pieces, which leaves the distance and the positions in it
    // free.
    EXPECT_THAT(r.failure, StartsWith("test.txt:1: walk to Island/Key within 0.5: stuck "));
    EXPECT_THAT(r.failure, HasSubstr("m from @Island/Key at ("));
    EXPECT_THAT(r.failure, HasSubstr("(the navmesh path ends "));
    // Nothing in RunnerWalker stops at an edge, so it is the steering alone that keeps the player
    // on the floor.
    EXPECT_LT(find("Player")->transform().position().x, 6.0f); // it never left the floor
}

TEST_F(Runner, StickAndLookHoldTheAxesForTheirTimeThenLetGo) {
    // One second of walking, then two of turning. Had the stick not been let go, the walker would
    // have moved on during the look and the position below would be wrong.
    const app::RunResult r = run("load yard\nstick 0 1 for 1\nlook 0.5 0 for 2");
    ASSERT_TRUE(r.passed) << r.failure;
    const SceneObject* player = find("Player");
    // 60 frames of full forward at 3 m/s, facing +x.
    EXPECT_NEAR(player->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(player->transform().position().z, 0.0f, 1e-3f);
    // Two seconds of half a push at 90 degrees a second: from 90 to 180.
    EXPECT_NEAR(player->transform().eulerAngles().y, 180.0f, 0.1f);
    for (const char* axis : {"Horizontal", "Vertical", "Horizontal2", "Vertical2"})
        EXPECT_EQ(engine().input().axis(axis), 0) << axis;
}

TEST_F(Runner, LookAtTurnsTheViewOntoItsTargetEvenWhenTheGameTurnsUpsideDown) {
    ASSERT_TRUE(run("load yard").passed);
    // Set on the loaded component between the runs. A push up now turns the view down, so the
    // steering must find out the direction by trying.
    find("Player")->getComponent<RunnerLooker>()->invertY = true;
    const app::RunResult r = run("look at Lamp");
    ASSERT_TRUE(r.passed) << r.failure;
    // The main camera is on Head, the player's child. The looker puts yaw on the body and pitch on
    // the head, so only the camera's direction shows both.
    Camera* camera = Camera::main(engine().scene());
    ASSERT_TRUE(camera);
    const Vec3 toLamp = find("Lamp")->transform().position() - camera->transform().position();
    // The lamp is 4 m to the left, 2.4 m up and 6 m along z from the camera, which starts facing
    // +x: a turn of some 124 degrees to the left and 18 up.
    EXPECT_LE(Vec3::angle(camera->transform().forward(), toLamp), 2.0f);
    EXPECT_LT(r.gameSeconds, 5.0);
}

TEST_F(Runner, PressDragAndReleaseWorkAWorldObjectRoundItsScreenPoint) {
    ASSERT_TRUE(run("load hall").passed);
    SceneObject* wheel = find("Wheel");
    // Wheel has no collider in the scene file; this sphere, half a metre in radius, is what the
    // press hits.
    SpherePicker picker;
    picker.spheres.push_back({wheel, wheel->transform().position(), 0.5f});
    // The engine is given the address of a local, so it must be cleared before the test returns.
    engine().pointer().setWorldPicker(&picker);
    const Vec3 centre3 = Camera::main(engine().scene())->worldToScreenPoint(wheel->transform().position());
    const Vec2 centre{centre3.x, centre3.y};

    // The finger stays down from one line to the next: press puts it on the wheel, drag moves it,
    // release lifts it.
    const app::RunResult r = run("press Wheel\ndrag 90 radius 50\nrelease");
    // Comes before the first ASSERT that follows, which could return and leave the pointer to a
    // picker that is gone.
    engine().pointer().setWorldPicker(nullptr);
    ASSERT_TRUE(r.passed) << r.failure;
    const auto& events = wheel->getComponent<RunnerPointerTrace>()->events;
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().what, "down");
    EXPECT_NEAR(Vec2::distance(events.front().at, centre), 0, 0.5f);
    EXPECT_EQ(events.back().what, "up");
    // The finger goes out onto the circle at 0 degrees, then round it to 90, never more than 10 at a time.
    float angle = 0;
    // Counts only the drags on the circle. From 0 to 90 degrees in steps of at most 10 there are
    // at least ten of them, both ends included.
    int drags = 0;
    for (const auto& e : events) {
        // A drag still at the centre has no angle and is not 50 pixels out, so it is passed over.
        if (e.what != "drag" || e.at == centre) continue;
        const Vec2 d = e.at - centre;
        EXPECT_NEAR(d.magnitude(), 50, 0.01f);
        const float a = std::atan2(d.y, d.x) * kRad2Deg;
        // The angle may stay or grow but not go back. From 0 to 90 it keeps clear of the jump of
        // atan2 at 180 degrees.
        EXPECT_GE(a, angle - 0.01f);
        EXPECT_LE(a - angle, 10.01f);
        angle = a;
        ++drags;
    }
    EXPECT_NEAR(angle, 90, 0.01f);
    EXPECT_GE(drags, 10);
}

TEST_F(Runner, KeysTiltAndHoldsReachTheGameOnTheirFrames) {
    // The load is frame 1, so Escape goes down on frame 2 and up on frame 3. The wait and the hold
    // then give the trace frames in which to read the tilt.
    const app::RunResult r = run("load hall\nkey Escape\ntilt 0.5 0 -1\nwait 0.1\nhold Canvas/Menu for 0.5");
    ASSERT_TRUE(r.passed) << r.failure;
    const auto* keys = find("Keys")->getComponent<RunnerKeyTrace>();
    EXPECT_THAT(keys->downs, ElementsAre(2u)); // the frame after the load's
    EXPECT_THAT(keys->ups, ElementsAre(3u));
    // The trace keeps the last value it read, so the tilt still holds after the later lines. 0.5,
    // 0 and -1 are exact as floats and can be compared with ==.
    EXPECT_EQ(keys->tilt, Vec3(0.5f, 0, -1));
    const auto& held = find("Canvas/Menu")->getComponent<RunnerPointerTrace>()->events;
    // Guards front() and back(), and makes sure that they are two different events.
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held.front().what, "down");
    EXPECT_EQ(held.back().what, "up");
    EXPECT_EQ(held.back().frame - held.front().frame, 30u); // half a second at 60 frames a second
}

TEST_F(Runner, AHeldFingerMustBeLiftedBeforeAnotherTouch) {
    ASSERT_TRUE(run("load hall").passed);
    SceneObject* wheel = find("Wheel");
    SpherePicker picker;
    picker.spheres.push_back({wheel, wheel->transform().position(), 0.5f});
    engine().pointer().setWorldPicker(&picker);
    const app::RunResult r = run("press Wheel\ntap Canvas/Open");
    // The engine must not keep the address of the local picker past the end of the test.
    engine().pointer().setWorldPicker(nullptr);
    EXPECT_EQ(r.failure, "test.txt:2: tap Canvas/Open: the finger is still down on @Wheel (pressed on line "
                         "1); release it first");
}

} // namespace
} // namespace gloam::test
