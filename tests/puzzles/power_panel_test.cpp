// The power switch panel played in its room: opened with the action button, levers pressed
// through the puzzle camera, the load tripping over 10, the lamps counting up to 10, the
// completion show, and the level's answer that starts the carousel and saves the park's power.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/storage/save_store.h"
#include "platform/ui/graphic.h"
#include "puzzles/game_sample_electric1.h"
#include "puzzles/get_karusel.h"
#include "puzzles/power_room.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Returns the lowest switch index the solution leaves out, so {0, 2} gives 1. The -1 would need a
// solution of all five switches, but solution() returns a smallest set, and the draw keeps that to
// at most four.
int decoyOf(const std::vector<int>& solution) {
    for (int i = 0; i < Electric1::kSwitches; ++i)
        if (std::find(solution.begin(), solution.end(), i) == solution.end()) return i;
    return -1;
}

TEST_F(PowerRoom, TheActionButtonOpensThePanelAndTheExitButtonLeavesItUnsolved) {
    SceneObject& box = find("ElectricBox");
    EXPECT_FALSE(Electric1::Active);
    useElectricBox();
    EXPECT_TRUE(Electric1::Active);
    EXPECT_TRUE(find("CameraElectro").activeSelf());
    EXPECT_TRUE(find("Screen/ExitElectro").activeSelf());
    EXPECT_FALSE(find("Player").activeSelf());
    EXPECT_FALSE(box.getComponent<BoxCollider>()->enabled());

    pressLever(0);
    EXPECT_EQ(panel->buttonPressed[0], 1);
    find("Screen/ExitElectro").getComponent<Button>()->click();
    frame();
    EXPECT_FALSE(find("CameraElectro").activeSelf());
    EXPECT_FALSE(find("Screen/ExitElectro").activeSelf());
    EXPECT_TRUE(find("Player").activeSelf());
    EXPECT_TRUE(box.getComponent<BoxCollider>()->enabled()) << "the box can be used again";
    EXPECT_EQ(panel->buttonPressed[0], 1) << "the switch stays where it was left";
    EXPECT_FALSE(Get_Karusel::electrisity);
}

TEST_F(PowerRoom, PressesCountOnlyOnceThePanelIsOpenedAndWhileItIsNotPaused) {
    // pressLever needs a showing camera to aim through, so it is switched on by hand; the panel
    // not having been opened is then what makes it ignore the press.
    find("CameraElectro").setActive(true); // seen, but not opened with the action button
    pressLever(1);
    EXPECT_EQ(panel->buttonPressed[1], 0);
    EXPECT_EQ(panel->lightScore, 0);
    EXPECT_EQ(heard("switch_click"), 0);

    useElectricBox();
    panel->gamePause = true;
    pressLever(1);
    EXPECT_EQ(panel->buttonPressed[1], 0);
    EXPECT_EQ(heard("switch_click"), 0) << "a paused panel is silent";

    panel->gamePause = false;
    // The same press now counts exactly once: the score is this one switch's power, so the two
    // refused presses were not stored up.
    pressLever(1);
    EXPECT_EQ(panel->buttonPressed[1], 1);
    EXPECT_EQ(panel->lightScore, panel->buttonPower[1]);
    EXPECT_EQ(heard("switch_click"), 1);
}

// A lever's angle heads for 0 when on and -90 when off, and every frame halves the distance left:
// -90, -45, -22.5. Switched off there, it turns back from where it stands: (-22.5 - 90) / 2 =
// -56.25.
TEST_F(PowerRoom, LeversSwingHalfwayToTheirSwitchEachFrame) {
    useElectricBox();
    ClickButtonObject_Electric1& l = lever(2);
    EXPECT_FLOAT_EQ(l.num, -90);
    pressLever(2); // the press and the first swing come in the same frame
    EXPECT_FLOAT_EQ(l.num, -45);
    frame();
    EXPECT_FLOAT_EQ(l.num, -22.5f);
    // Euler angles read back between 0 and 360, so a swing of -22.5 shows as 337.5.
    EXPECT_NEAR(l.transform().localEulerAngles().x, 360 - 22.5f, 1e-3f);
    pressLever(2);
    EXPECT_FLOAT_EQ(l.num, -56.25f);
    frames(30);
    EXPECT_NEAR(l.num, -90, 1e-3f);
}

TEST_F(PowerRoom, ALoadOverTenBeforeTheLampsReachTenTripsThePanelAndKeepsThePowers) {
    useElectricBox();
    const std::vector<int> levers = solution();
    ASSERT_FALSE(levers.empty());
    // A copy, so that it can show after the trip that the powers were not drawn again.
    const auto powers = panel->buttonPower;
    pressLevers(levers);
    ASSERT_EQ(panel->lightScore, 10);
    // The panel completes once timeLight reaches 9.5 and then ignores presses, so the extra lever
    // has to land before that. Pressing takes one frame per lever, which leaves the lamps well
    // behind the load.
    ASSERT_LT(panel->timeLight, 9.5f) << "the lamps are still counting";
    pressLever(decoyOf(levers));

    EXPECT_EQ(panel->lightScore, 0);
    EXPECT_EQ(panel->buttonPressed, std::vector<std::int32_t>(Electric1::kSwitches, 0));
    EXPECT_EQ(panel->buttonPower, powers);
    EXPECT_EQ(heard("switch_click"), static_cast<int>(levers.size()) + 1) << "the tripping press clicks too";
    EXPECT_FALSE(panel->gamePause);

    // The lamps fall back smoothly and silently, and the levers drop.
    const int ticks = heard("lamp_tick");
    EXPECT_GT(panel->timeLight, 0) << "the lamps do not go dark at once";
    frames(60);
    EXPECT_EQ(lampsLit(), 0);
    EXPECT_EQ(heard("lamp_tick"), ticks);
    for (int i = 0; i < Electric1::kSwitches; ++i)
        EXPECT_NEAR(lever(i).num, -90, 1e-3f) << i;
    EXPECT_TRUE(find("Screen/ExitElectro").activeSelf());

    // Still the same panel: the same switches solve it.
    pressLevers(levers);
    frames(40);
    EXPECT_TRUE(panel->gamePause);
    EXPECT_EQ(panel->lightScore, 10);
}

TEST_F(PowerRoom, TurningASwitchOffDimsTheLampsWithoutATick) {
    useElectricBox();
    // One switch holds at most 9, so even the strongest cannot complete the panel and start the
    // show.
    const int strongest = static_cast<int>(std::max_element(panel->buttonPower.begin(), panel->buttonPower.end()) -
                                           panel->buttonPower.begin());
    pressLever(strongest);
    frames(60);
    EXPECT_EQ(lampsLit(), panel->buttonPower[static_cast<std::size_t>(strongest)]);
    const int ticks = heard("lamp_tick");
    EXPECT_GE(ticks, 1);
    pressLever(strongest);
    frames(60);
    EXPECT_EQ(lampsLit(), 0);
    EXPECT_EQ(heard("lamp_tick"), ticks);
}

TEST_F(PowerRoom, TenLampsCompleteThePanelThenTheShowRunsAndThePowerComesOnAndIsSaved) {
    useElectricBox();
    const std::vector<int> levers = solution();
    // The lamps count up one tick per rise, and the panel completes only once they show ten.
    int shown = 0, rises = 0;
    // Rounds timeLight to the number of lamps showing and counts a rise once, however many lamps
    // it adds. The rise to ten is left out because the tick at completion stands for it, hence the
    // rises + 1 expected below.
    auto watch = [&] {
        const int now = mathf::roundToInt(panel->timeLight);
        if (now > shown && now < 10) ++rises;
        shown = now;
    };
    // Pressing a lever runs a frame in which lamps may come up, so rises are watched for between
    // presses too.
    for (int i : levers) {
        pressLever(i);
        watch();
    }
    for (int n = 0; !panel->gamePause && n < 100; ++n) {
        EXPECT_EQ(lampsLit(), shown);
        frame();
        watch();
    }
    ASSERT_TRUE(panel->gamePause) << "the panel never completed";
    EXPECT_GE(panel->timeLight, 9.5f);
    // From a value t below 9.5, a step of a tenth of the gap gives t + (10 - t) / 10, which stays
    // under 9.55. Anything larger would mean that completion came a frame late; the 1e-4 allows
    // for rounding.
    EXPECT_LT(panel->timeLight, 9.5f + (10 - 9.5f) / 10 + 1e-4f) << "completed the frame the lamps showed ten";
    EXPECT_EQ(heard("lamp_tick"), rises + 1) << "one tick per rise, and one at completion";
    EXPECT_EQ(heard("panel_done"), 1);
    EXPECT_EQ(lampsLit(), 10);
    EXPECT_FALSE(find("Screen/ExitElectro").activeSelf()) << "no leaving during the show";
    EXPECT_EQ(find("Screen/Line").getComponent<Text>()->text, "The park has power again.");

    // The show: all dark and lit again twice, dark, then lit for good; then the level answers.
    const int clicks = heard("switch_click");
    // If the show did not hold the panel, this lever would push the load past 10 and trip it.
    pressLever(decoyOf(levers));
    EXPECT_EQ(panel->lightScore, 10) << "presses change nothing during the show";
    EXPECT_EQ(heard("switch_click"), clicks);
    // The press above ran one frame after completion, so one frame is taken off to get the moment
    // the show's times count from.
    const double completed = engine.time().time() - kFrame;
    struct Moment {
        double at;
        int lit;
    };
    // The waits are measured from completion and not from the sample before, so rounding up to
    // whole frames does not add up over the six samples.
    for (Moment m : {Moment{0.6, 10}, {0.9, 0}, {1.25, 10}, {1.6, 0}, {1.95, 10}, {2.3, 0}}) {
        runFor(completed + m.at - engine.time().time());
        EXPECT_EQ(lampsLit(), m.lit) << "at " << m.at << " s";
    }
    EXPECT_FALSE(Get_Karusel::electrisity) << "the level answers when the show ends";
    EXPECT_TRUE(find("Star").activeSelf());
    EXPECT_FALSE(engine.saveStore().has("electrisity"));

    runFor(completed + 2.7 - engine.time().time());
    EXPECT_EQ(lampsLit(), 10);
    SceneObject& carousel = find("Carousel");
    EXPECT_TRUE(carousel.getComponent<Animator>()->enabled());
    EXPECT_TRUE(carousel.getComponent<Animation>()->enabled());
    EXPECT_TRUE(find("CarouselSounds").activeSelf());
    EXPECT_TRUE(find("CameraElectro").getComponent<Animator>()->enabled()) << "the puzzle camera plays its move";
    EXPECT_EQ(find("ElectricBox").layer(), 8) << "the box can no longer be targeted";
    EXPECT_TRUE(Get_Karusel::electrisity);
    EXPECT_TRUE(find("Background").activeSelf());
    EXPECT_EQ(engine.saveStore().getBool("electrisity"), std::optional<bool>(true));
    EXPECT_EQ(engine.saveStore().getBool("FirstSave"), std::optional<bool>(false));
    EXPECT_TRUE(engine.saveStore().has("player"));
    // The roots are walked by hand because find() reports a missing path as a failure, and here
    // the star is meant to be gone.
    bool starLeft = false;
    for (SceneObject* r : engine.scene().roots())
        starLeft = starLeft || r->name() == "Star";
    EXPECT_FALSE(starLeft);

    // Solved: the lamps stay lit, presses do nothing, and the line clears after its voice.
    pressLever(levers.front());
    frames(30);
    EXPECT_EQ(lampsLit(), 10);
    EXPECT_EQ(panel->lightScore, 10);
    runFor(completed + 3.2 - engine.time().time());
    EXPECT_EQ(find("Screen/Line").getComponent<Text>()->text, "");
}

TEST_F(PowerRoom, AShortLampRowAndALeverWithoutASwitchAreSkippedNotFollowed) {
    useElectricBox();
    panel->lights.resize(3); // authored short
    // Index 5 is one past the last switch, so following it would reach beyond the end of
    // buttonPressed.
    lever(0).clickIndex = Electric1::kSwitches;
    pressLever(0);
    EXPECT_EQ(panel->buttonPressed, std::vector<std::int32_t>(Electric1::kSwitches, 0));
    EXPECT_EQ(heard("switch_click"), 0);
    EXPECT_NEAR(lever(0).num, -90, 1e-3f) << "a lever without a switch stays put";

    lever(0).clickIndex = 0;
    pressLevers(solution());
    // Four seconds cover both the lamps' count up and the show, which is over by 2.7 s after
    // completion.
    runFor(4);
    EXPECT_TRUE(Get_Karusel::electrisity) << "the panel still completes with the lamps it has";
}

TEST_F(PowerRoom, WithoutACheckpointThePowerStillComesOnAndTheSaveMarkerIsStillWritten) {
    find("Reaction").getComponent<GameSample_Electric1>()->c = nullptr;
    useElectricBox();
    pressLevers(solution());
    runFor(4);
    EXPECT_TRUE(Get_Karusel::electrisity);
    EXPECT_EQ(find("ElectricBox").layer(), 8);
    // The static flag and the FirstSave marker come through without a checkpoint; the stored
    // electrisity flag does not.
    EXPECT_FALSE(engine.saveStore().has("electrisity")) << "nothing saved the flags";
    EXPECT_EQ(engine.saveStore().getBool("FirstSave"), std::optional<bool>(false));
}

} // namespace
