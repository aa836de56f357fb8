// Leaving a puzzle view: the exit buttons hand the player and the controls back.

#include <gtest/gtest.h>

#include "menus/exit_button.h"
#include "platform/physics/colliders.h"
#include "world/instruktion.h"
#include "world/save_items.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// A level in the state a puzzle view leaves it; the table of cases builds one per case.
struct PuzzleView : WorldLevel {
    // The button under test, on an object of its own. It finds the registry through its `inst`
    // reference, the one the last test expects to stay empty when the scene has no registry.
    ExitButton* exit = nullptr;
    SceneObject* switchCamera = nullptr;
    // Both colliders start disabled, so a collider found enabled after a press was enabled by the
    // exit.
    BoxCollider* electroBox = nullptr;
    BoxCollider* puzzleBox = nullptr;

    PuzzleView() {
        buildLevel([this](Scene& scene) {
            // Each pair gives a registry field and its state before the exit is pressed. Things an
            // exit has to bring back start hidden, and things it has to put away start shown, so a
            // press that did nothing would fail the checks. An object no exit touches keeps the
            // state given here.
            const std::pair<ObjectRef Instruktion::*, bool> objects[] = {
                {&Instruktion::BlakWindows, false}, {&Instruktion::CanvasControl, false},
                {&Instruktion::JostycBase, false},  {&Instruktion::JostycStick, false},
                {&Instruktion::ClownSit, true},     {&Instruktion::ClownStand, true},
                {&Instruktion::UI_Inventar, false}, {&Instruktion::UI_Option, false},
                {&Instruktion::UI_Button_Sprint, false}, {&Instruktion::ImageCEL, false},
                {&Instruktion::BarHP, false},       {&Instruktion::Button_Exit_electro, true},
                {&Instruktion::UI_Button_Map, false}, {&Instruktion::CameraQuest, true},
                {&Instruktion::ButtonEndPuzzle, true}};
            for (auto [field, active] : objects) {
                SceneObject& o = scene.createObject("registry object");
                o.setActive(active);
                inst->*field = o.ref();
            }
            // The player is built by `WorldLevel`, so it is not in the table and has to be hidden
            // separately.
            player->setActive(false);
            SceneObject& electro = scene.createObject("Electro");
            electroBox = &electro.addComponent<BoxCollider>();
            electroBox->setEnabled(false);
            inst->Electro = electro.ref();
            SceneObject& puzzle = scene.createObject("Puzzle");
            puzzleBox = &puzzle.addComponent<BoxCollider>();
            puzzleBox->setEnabled(false);
            inst->PuzzleBoxCollider = puzzleBox;
            switchCamera = &scene.createObject("SwitchCamera");
            SceneObject& button = scene.createObject("Exit");
            exit = &button.addComponent<ExitButton>();
            // The exit's own `CameraQuest` is a different object from the registry's field of the
            // same name. The tests rely on that difference to tell which camera each exit switches
            // off.
            exit->CameraQuest = switchCamera->ref();
        });
    }
    // The field must refer to an object, since the reference is followed without a check.
    bool shown(ObjectRef Instruktion::*field) { return (inst->*field).get()->activeSelf(); }
};

struct PuzzleExit : ::testing::Test, PuzzleView {};

TEST_F(PuzzleExit, LeavingTheSwitchPanelGivesBackThePlayerTheControlsAndTheSwitch) {
    for (bool mapTaken : {false, true}) {
        SCOPED_TRACE(mapTaken ? "with the map" : "without the map");
        // Each case needs a new level, because the first press leaves everything in its final
        // state and a second press would prove nothing.
        PuzzleView level;
        SaveItems::map4 = mapTaken;
        level.exit->ButtonEndElectro();
        for (auto field : {&Instruktion::BlakWindows, &Instruktion::Player, &Instruktion::CanvasControl,
                           &Instruktion::JostycBase, &Instruktion::JostycStick, &Instruktion::UI_Inventar,
                           &Instruktion::UI_Option, &Instruktion::UI_Button_Sprint, &Instruktion::ImageCEL,
                           &Instruktion::BarHP})
            EXPECT_TRUE(level.shown(field));
        for (auto field : {&Instruktion::ClownSit, &Instruktion::ClownStand, &Instruktion::Button_Exit_electro})
            EXPECT_FALSE(level.shown(field));
        EXPECT_FALSE(level.switchCamera->activeSelf());
        EXPECT_TRUE(level.shown(&Instruktion::CameraQuest)); // the registry's puzzle camera is the ring's
        EXPECT_TRUE(level.electroBox->enabled());
        // The map button starts hidden, so it stays hidden when the flag is false and appears only
        // when it is true.
        EXPECT_EQ(level.shown(&Instruktion::UI_Button_Map), mapTaken);
    }
}

TEST_F(PuzzleExit, LeavingTheRingPuzzleGivesBackThePlayerAndThePuzzlesCollider) {
    SaveItems::map4 = true;
    exit->ButtonEndPuzzle();
    for (auto field : {&Instruktion::Player, &Instruktion::UI_Inventar, &Instruktion::UI_Option,
                       &Instruktion::UI_Button_Sprint, &Instruktion::CanvasControl, &Instruktion::BarHP,
                       &Instruktion::UI_Button_Map})
        EXPECT_TRUE(shown(field));
    EXPECT_FALSE(shown(&Instruktion::CameraQuest));
    EXPECT_FALSE(shown(&Instruktion::ButtonEndPuzzle));
    EXPECT_TRUE(puzzleBox->enabled());
    EXPECT_TRUE(switchCamera->activeSelf()); // the switch panel's camera is not this exit's
    // The black windows start hidden and stay so here, whereas the switch panel's exit shows them.
    EXPECT_FALSE(shown(&Instruktion::BlakWindows));
}

TEST_F(PuzzleExit, WithoutARegistryTheExitDoesNothing) {
    // The fixture's own level has a registry, so this test uses a second engine whose scene holds
    // nothing but the button.
    Engine engine;
    SceneObject& button = engine.scene().createObject("Exit");
    ExitButton& lone = button.addComponent<ExitButton>();
    lone.ButtonEndElectro();
    lone.ButtonEndPuzzle();
    EXPECT_FALSE(lone.inst.get());
}

} // namespace
} // namespace gloam::test
