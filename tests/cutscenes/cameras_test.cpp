// The cutscene cameras: the girl's conversation and the return after it, the hand-backs from
// the puzzle, hammer and power-panel cameras, the drive's chase camera, the focus-point camera,
// and the black screens.

#include <deque>
#include <set>

#include <gtest/gtest.h>

#include "cutscenes/black_screens.h"
#include "cutscenes/camera_focus_switcher.h"
#include "cutscenes/camera_girl.h"
#include "cutscenes/camera_nikita.h"
#include "cutscenes/camera_returns.h"
#include "inventory/button_main.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_settings.h"
#include "platform/ui/graphic.h"
#include "triggers/light.h"
#include "world/save_items.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Fixed frame length in seconds. The tolerances of the chase camera tests are a little more than
// what changes in one such frame.
constexpr float kStep = 0.02f;

// Steps whole frames until the time is reached, so 0.25 s takes 13 frames and really lasts 0.26 s.
// The 1e-6 keeps rounding in the summed time from adding a frame when the span is a multiple of
// kStep.
void runFor(Engine& engine, double seconds) {
    const double until = engine.time().time() + seconds - 1e-6;
    while (engine.time().time() < until) engine.step(kStep);
}

// A level with the registry's screen objects hidden, as a scene camera leaves them.
struct CutsceneLevel : WorldLevel {
    // Looks up the registry's objects by name; the scene owns them. The three scene cameras are in
    // here too, although they start active.
    std::map<std::string, SceneObject*> hidden;

    // Fills the registry's fields inside buildLevel's callback, where inst and player already
    // exist. The test's own extra objects come last, so they can use both.
    template <class Extra> void build(Extra extra) {
        buildLevel([&](Scene& scene) {
            // Pairs a name with a pointer to the registry field it fills, so one loop can create
            // the object, hide it, link it and remember it.
            const std::pair<const char*, ObjectRef Instruktion::*> objects[] = {
                {"BlakWindows", &Instruktion::BlakWindows}, {"CanvasControl", &Instruktion::CanvasControl},
                {"CanvasUI", &Instruktion::CanvasUI},       {"UI_Inventar", &Instruktion::UI_Inventar},
                {"UI_Option", &Instruktion::UI_Option},     {"UI_Button_Sprint", &Instruktion::UI_Button_Sprint},
                {"UI_Button_Map", &Instruktion::UI_Button_Map}, {"ImageCEL", &Instruktion::ImageCEL},
                {"BarHP", &Instruktion::BarHP},             {"AllEnemies", &Instruktion::AllEnemies},
                {"Enemy", &Instruktion::Enemy},             {"Girl", &Instruktion::Girl},
                {"Button_Exit_electro", &Instruktion::Button_Exit_electro}};
            for (auto [name, field] : objects) {
                SceneObject& o = scene.createObject(name);
                o.setActive(false);
                inst->*field = o.ref();
                hidden[name] = &o;
            }
            // These stay active because the tests check that the hand-back switches the right one
            // off.
            for (auto [name, field] : {std::pair{"CameraQuest", &Instruktion::CameraQuest},
                                       std::pair{"CameraMolotok", &Instruktion::CameraMolotok},
                                       std::pair{"CameraElectro", &Instruktion::CameraElectro}}) {
                SceneObject& o = scene.createObject(name);
                inst->*field = o.ref();
                hidden[name] = &o;
            }
            player->setActive(false);
            extra(scene);
        });
    }
    // Reads the object's own flag, not its parents'. A misspelt name makes at() throw, so it
    // cannot pass as hidden.
    bool shown(const char* name) { return hidden.at(name)->activeSelf(); }
};

// A level with the girl's conversation fully wired but not begun. Tests start it by switching the
// camera object on.
struct GirlTalk : CutsceneLevel {
    ControllerDesc gestures;
    // A deque does not move its elements as it grows, so the pointers handed to talk.voice stay
    // valid.
    std::deque<AudioClipDesc> voices;
    SceneObject* camera = nullptr;
    Text* subtitle = nullptr;
    Animator* girl = nullptr;
    SceneObject* house = nullptr;
    SceneObject* sounds[3] = {};

    GirlTalk() {
        gestures.name = "girl_talk";
        // The tests read the gestures through this parameter alone, so one state is enough for the
        // controller.
        gestures.parameters.push_back({"num", ParameterType::Bool, false});
        gestures.states.push_back({"Stand", "", 1, {}, {}});
        gestures.defaultState = "Stand";
        for (int i = 0; i < 10; ++i) {
            AudioClipDesc& v = voices.emplace_back();
            v.name = "girl" + std::to_string(i);
            // Shorter than the smallest gap between two lines, 1 s, so a voice ends before the
            // next begins.
            v.length = 0.5f;
        }
        build([this](Scene& scene) {
            // The end of the talk is expected to copy this colour into the fog, which shows that
            // the outdoor light was applied.
            player->addComponent<LIGHT>().ColorBlue = Color{0.1f, 0.2f, 0.4f, 1};
            SceneObject& dialog = scene.createObject("Dialog");
            dialog.setActive(false);
            subtitle = &dialog.addComponent<Text>();
            SceneObject& girlBody = scene.createObject("GirlBody");
            girl = &girlBody.addComponent<Animator>();
            girl->controller = &gestures;
            // Starts disabled so that the first test can see the talk enable it.
            girl->setEnabled(false);
            house = &scene.createObject("DomUzasov");
            for (int i = 0; i < 3; ++i) {
                sounds[i] = &scene.createObject("Sound" + std::to_string(i + 1));
                // Only the third sound object is on at first. After the talk the three are the
                // other way round.
                sounds[i]->setActive(i == 2);
            }
            camera = &scene.createObject("CameraGirl");
            // Kept off while its fields are filled, so the 8 s lead-in counts from the moment a
            // test activates it.
            camera->setActive(false);
            camera->addComponent<AudioSource>();
            CameraGirl& talk = camera->addComponent<CameraGirl>();
            talk.dialog = dialog.ref();
            talk.DomUzasov = house->ref();
            for (int i = 0; i < 10; ++i) talk.textId.push_back("girl_line" + std::to_string(i));
            for (const AudioClipDesc& v : voices) talk.voice.push_back(&v);
            talk.Stop = {1, 2, 1, 1, 1, 1, 3, 1, 1}; // line 7 and line 8 share the seventh wait
            talk._audioSource = *camera->getComponent<AudioSource>();
            talk.Girl = *girl;
            talk.AudioSorse1 = sounds[0]->ref();
            talk.AudioSorse2 = sounds[1]->ref();
            talk.AudioSorse3 = sounds[2]->ref();
        });
    }
    // Searches the log backwards for the latest one-shot, passing over other entries. Gives an
    // empty string if no voice has played yet.
    std::string lastVoice() {
        const auto& log = engine.audio().nullDevice()->log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->oneShot && it->kind == AudioLogEntry::Kind::Play) return it->clip;
        return "";
    }
};

// Empty on purpose: the tests build their levels in their bodies, so a loop can start each pass
// with a fresh one.
struct Cutscenes : ::testing::Test {};

TEST_F(Cutscenes, TheGirlsTenLinesComeInTheirOrderWithHerGestures) {
    GirlTalk level;
    level.camera->setActive(true);
    level.engine.step(kStep);
    EXPECT_TRUE(level.girl->enabled());
    EXPECT_EQ(level.subtitle->text, "");
    // Start of each line after the 8 s wait, with its term, voice and "num".
    struct Expect {
        double at;
        const char* term;
        const char* voice;
        bool num;
    };
    // The times add up the waits in Stop: 8, then 1, 2, 1, 1, 1, 1, then 3 twice, then 1. Terms
    // and voices are not in step from the seventh line on: girl_line9 comes with girl7 and
    // girl_line7 with girl9.
    const Expect lines[] = {{8, "girl_line0", "girl0", false}, {9, "girl_line1", "girl1", true},
                            {11, "girl_line2", "girl2", false}, {12, "girl_line3", "girl3", true},
                            {13, "girl_line4", "girl4", false}, {14, "girl_line5", "girl5", true},
                            {15, "girl_line9", "girl7", true},  {18, "girl_line6", "girl6", false},
                            {21, "girl_line7", "girl9", true},  {22, "girl_line8", "girl8", false}};
    // One frame has already run.
    double now = kStep;
    for (const Expect& line : lines) {
        SCOPED_TRACE(line.term);
        // Looks 0.05 s after a line is due, which leaves the script two frames to react. Later
        // spans are whole seconds, so the rounding of the first one does not grow.
        runFor(level.engine, line.at + 0.05 - now);
        now = line.at + 0.05;
        EXPECT_EQ(level.subtitle->text, line.term);
        EXPECT_EQ(level.lastVoice(), line.voice);
        EXPECT_EQ(level.girl->getBool("num"), line.num);
    }
}

TEST_F(Cutscenes, AfterTheTalkThePlayerIsBackAtTheHouseWithTheGirlAndTheGameIsSaved) {
    for (bool map : {false, true}) {
        SCOPED_TRACE(map ? "map taken" : "no map");
        GirlTalk level;
        // The flag is static and would carry over from the pass before, so both passes set it.
        SaveItems::map4 = map;
        level.camera->setActive(true);
        // The waits sum to 15 s, which after the 8 s lead-in ends the talk at 23 s. At 23.1 s the
        // black screen is up and the player is still away.
        runFor(level.engine, 23.1);
        EXPECT_EQ(level.subtitle->text, "");
        EXPECT_TRUE(level.shown("BlakWindows"));
        EXPECT_FALSE(level.player->activeSelf());
        runFor(level.engine, 0.25);
        EXPECT_TRUE(level.player->activeSelf());
        EXPECT_EQ(level.player->transform().position(), Vec3(196.6145f, 1.04f, -128.5864f));
        // A dot product of 1 means the player faces -x, whichever Euler angles express that turn.
        EXPECT_NEAR(Vec3::dot(level.player->transform().forward(), {-1, 0, 0}), 1, 1e-4);
        EXPECT_EQ(level.engine.renderSettings().fogColor, (Color{0.1f, 0.2f, 0.4f, 1})); // outdoor light
        for (const char* o : {"Girl", "CanvasControl", "CanvasUI"}) EXPECT_TRUE(level.shown(o)) << o;
        EXPECT_EQ(level.shown("UI_Button_Map"), map);
        // The rescue is kept twice, in the static flag for the running game and in the store for a
        // later one.
        EXPECT_TRUE(ButtonMain::GetGirl);
        EXPECT_EQ(level.store.getBool("GetGirl"), true);
        EXPECT_FALSE(level.house->activeSelf());
        EXPECT_TRUE(level.sounds[0]->activeSelf());
        EXPECT_TRUE(level.sounds[1]->activeSelf());
        EXPECT_FALSE(level.sounds[2]->activeSelf());
        EXPECT_FALSE(level.camera->activeSelf());
    }
}

TEST_F(Cutscenes, LeavingThePowerPanelCameraShowsTheMapButtonOnlyWhenTheMapWasFound) {
    for (bool found : {false, true}) {
        SCOPED_TRACE(found ? "map found" : "no map");
        CutsceneLevel level;
        BoxCollider* electroBox = nullptr;
        CameraExitQuest* exit = nullptr;
        level.build([&](Scene& scene) {
            SceneObject& electro = scene.createObject("Electro");
            electroBox = &electro.addComponent<BoxCollider>();
            // Disabled beforehand, so finding it enabled at the end proves the exit did it.
            electroBox->setEnabled(false);
            level.inst->Electro = electro.ref();
            exit = &scene.createObject("PanelCamera").addComponent<CameraExitQuest>();
        });
        // The level starts with this button hidden; it has to be visible first for the check that
        // it disappears to mean anything.
        level.hidden.at("Button_Exit_electro")->setActive(true);
        // Here the map button follows this static flag, while after the girl's talk it follows
        // SaveItems::map4.
        ButtonMain::mapPoluchena = found;
        exit->ButtonEndElectro();
        // The exit has two stages: the black screen comes at once, and the player and the
        // interface return within the next quarter second.
        EXPECT_TRUE(level.shown("BlakWindows"));
        EXPECT_FALSE(level.player->activeSelf());
        runFor(level.engine, 0.25);
        EXPECT_TRUE(level.player->activeSelf());
        EXPECT_FALSE(level.shown("CameraElectro"));
        for (const char* o : {"CanvasControl", "UI_Inventar", "UI_Option", "UI_Button_Sprint", "ImageCEL", "BarHP", "Enemy"})
            EXPECT_TRUE(level.shown(o)) << o;
        EXPECT_TRUE(electroBox->enabled());
        EXPECT_FALSE(level.shown("Button_Exit_electro"));
        EXPECT_EQ(level.shown("UI_Button_Map"), found);
    }
}

// These hand-backs take effect inside the call, so no frame is stepped between a call and its
// checks.
TEST_F(Cutscenes, ThePuzzleAndHammerCamerasHandThePlayerBack) {
    CutsceneLevel level;
    CameaQwestChanger* changer = nullptr;
    level.build([&](Scene& scene) { changer = &scene.createObject("Changer").addComponent<CameaQwestChanger>(); });
    changer->CameraQwestOff();
    for (const char* o : {"AllEnemies", "CanvasControl", "CanvasUI"}) EXPECT_TRUE(level.shown(o)) << o;
    EXPECT_TRUE(level.player->activeSelf());
    EXPECT_FALSE(level.shown("CameraQuest"));
    // Leaving the puzzle camera must not touch the hammer camera, which has its own way out in
    // CameraOff().
    EXPECT_TRUE(level.shown("CameraMolotok"));

    changer->CameraOff();
    EXPECT_FALSE(level.shown("CameraMolotok"));
    EXPECT_TRUE(level.shown("ImageCEL"));
    // CameraOff() does not bring up the black screen; that takes the separate call to
    // BlackWindow().
    EXPECT_FALSE(level.shown("BlakWindows"));
    changer->BlackWindow();
    EXPECT_TRUE(level.shown("BlakWindows"));
}

// The engine is declared first because the car and the view are created in its scene as the
// members are initialized.
struct ChaseCamera : ::testing::Test {
    Engine engine;
    SceneObject& car = engine.scene().createObject("Car");
    SceneObject& view = engine.scene().createObject("ChaseCamera");
    CameraNikita* camera = nullptr;

    ChaseCamera() {
        // The flag is static and outlives a drive. Set before the first frame, it shows that a new
        // camera clears it.
        CameraNikita::crash = true; // left over from an earlier drive
        car.transform().setPosition({3, 0, 100});
        view.transform().setPositionAndRotation({0, 4, 0}, Quat::euler(10, 0, 0));
        camera = &view.addComponent<CameraNikita>();
        camera->Car = car.ref();
    }
};

TEST_F(ChaseCamera, BeforeACrashItFollowsBehindTheCarAtItsOwnHeight) {
    engine.step(kStep);
    EXPECT_FALSE(CameraNikita::crash); // a new drive
    car.transform().setPosition({-2, 0, 140});
    engine.step(kStep);
    // The camera takes the car's x, keeps its own height of 4 and stays 10 behind: 140 - 10 = 130.
    EXPECT_EQ(view.transform().position(), Vec3(-2, 4, 130));
}

TEST_F(ChaseCamera, AfterACrashItPullsBackRisesAndPitchesDownThenFreezes) {
    engine.step(kStep);
    // Must come after the first step, which resets the flag and would wipe out a crash set
    // earlier.
    CameraNikita::crash = true;
    runFor(engine, 2);
    // In 2 s the distance goes from 10 to 20 and the height from 4 to 14, both 5 a second; the
    // pitch goes from 10 to 40, 15 a second. One frame is worth 0.1 or 0.3, hence the tolerances.
    EXPECT_NEAR(camera->rasstojanie, 20, 0.11f);
    EXPECT_NEAR(camera->visota, 14, 0.11f);
    EXPECT_NEAR(camera->povorot, 40, 0.31f);
    EXPECT_NEAR(view.transform().position().z, 100 - camera->rasstojanie, 1e-3);
    // Nine seconds after the crash. At 5 a second the distance needs 8 s to reach 50, so by now
    // the movement is over, with the height held at 20 and the pitch at 50.
    runFor(engine, 7);
    EXPECT_GE(camera->rasstojanie, 50);
    EXPECT_LT(camera->rasstojanie, 50.2f);
    EXPECT_NEAR(camera->visota, 20, 0.11f);
    EXPECT_NEAR(camera->povorot, 50, 0.31f);
    const Vec3 frozen = view.transform().position();
    // The car jumps away to show that the camera no longer follows it, even sideways.
    car.transform().setPosition({10, 0, 300});
    runFor(engine, 1);
    EXPECT_EQ(view.transform().position(), frozen);
}

struct FocusCamera : ::testing::Test {
    Engine engine;
    SceneObject* points[3] = {};
    Camera* camera = nullptr;
    CameraFocusSwitcher* switcher = nullptr;

    FocusCamera() {
        // This guard lives until the constructor ends, when the focus points are already in the
        // list. The first test then finds the camera on the first point without a single step.
        Engine::Construction build(engine);
        SceneObject& view = engine.scene().createObject("Main");
        view.setTag("MainCamera");
        camera = &view.addComponent<Camera>();
        switcher = &engine.scene().createObject("Switcher").addComponent<CameraFocusSwitcher>();
        for (int i = 0; i < 3; ++i) {
            points[i] = &engine.scene().createObject("Point" + std::to_string(i));
            // Points stand at x = 10, 20 and 30 with yaws of 0, 30 and 60, so x alone tells which
            // one the camera is at.
            points[i]->transform().setPositionAndRotation({10.0f * static_cast<float>(i + 1), 2, 0},
                                                          Quat::euler(0, 30.0f * static_cast<float>(i), 0));
            switcher->focusPoints.push_back(points[i]->ref());
        }
    }
};

TEST_F(FocusCamera, ItStartsOnTheFirstPointAndGlidesToTheNext) {
    EXPECT_TRUE(switcher->hasFocusPoints());
    EXPECT_EQ(switcher->currentCamera(), camera);
    EXPECT_EQ(camera->transform().position(), Vec3(10, 2, 0));
    // The call only sets the goal. One frame later the camera is strictly between the points, and
    // after 3 more seconds it has arrived.
    switcher->SwitchToNextFocusPoint();
    engine.step(kStep);
    const float x = camera->transform().position().x;
    EXPECT_GT(x, 10);
    EXPECT_LT(x, 20);
    runFor(engine, 3);
    EXPECT_NEAR(camera->transform().position().x, 20, 1e-3);
}

TEST_F(FocusCamera, PreviousFromTheFirstPointMirrorsToTheSecond) {
    switcher->SwitchToPrevFocusPoint();
    // The index is kept negative and its absolute value picks the point: |-1| mod 3 = 1, at x =
    // 20. Wrapping round to the last point would give x = 30.
    EXPECT_EQ(switcher->curPointInd, -1);
    EXPECT_EQ(switcher->targetPos, Vec3(20, 2, 0));
    switcher->SetFocusPoint(-5, false); // |−5| mod 3 = 2, at once
    EXPECT_EQ(camera->transform().position(), Vec3(30, 2, 0));
    // The cast selects the overload that takes an object. A null object leaves the target as it
    // was.
    switcher->SetFocusPoint(static_cast<const SceneObject*>(nullptr), false);
    EXPECT_EQ(switcher->targetPos, Vec3(30, 2, 0));
}

TEST(BlackScreens, TheSeriesStepsThroughItsImagesAndStopsAtTheLast) {
    Engine engine;
    SceneObject& screen = engine.scene().createObject("Black");
    BlacwindowSwitch& series = screen.addComponent<BlacwindowSwitch>();
    std::vector<SceneObject*> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(&engine.scene().createObject("Image" + std::to_string(i), &screen));
        // Only the first image starts visible, matching the series' starting index.
        images.back()->setActive(i == 0);
        series.images.push_back(images.back()->ref());
    }
    series.blackWiindow();
    EXPECT_FALSE(images[0]->activeSelf());
    EXPECT_TRUE(images[1]->activeSelf());
    // The index goes from 1 to 2 and then stays there, since there is no fourth image to show.
    series.blackWiindow();
    series.blackWiindow(); // one too many: the last image stays
    EXPECT_TRUE(images[2]->activeSelf());
    EXPECT_EQ(series.indexImage, 2);
    // Hides the parent screen object itself.
    series.SwitchOff();
    EXPECT_FALSE(screen.activeSelf());
}

TEST(BlackScreens, TheEndOfTheOpeningFilmHandsControlToThePlayer) {
    Engine engine;
    BlakWinEvenRolik& end = engine.scene().createObject("FilmEnd").addComponent<BlakWinEvenRolik>();
    std::vector<SceneObject*> back;
    // Goes over the addresses of the four fields, so the loop can write a hidden object into each.
    for (ObjectRef* field : {&end.Player, &end.UiPlayer, &end.ControlPlayer, &end.AudioObjectGame}) {
        back.push_back(&engine.scene().createObject("Back"));
        back.back()->setActive(false);
        *field = back.back()->ref();
    }
    end.Rolik = engine.scene().createObject("Rolik").ref();
    end.StartGame();
    // The checks look at the scene one frame after the call: the four objects are on and the film
    // object can no longer be found.
    engine.step(kStep);
    for (SceneObject* o : back) EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(engine.scene().find("Rolik"), nullptr);
}

} // namespace
} // namespace gloam::test
