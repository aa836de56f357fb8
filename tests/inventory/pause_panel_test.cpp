// The pause panel, the map view, hiding the controls for a dialogue and leaving a puzzle view.

#include "inventory_level.h"
#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "puzzles/get_karusel.h"
#include "support/content_files.h"

namespace gloam::test {
namespace {

// Drives the inventory object through the calls that hide or show the player's controls: pausing,
// restarting, going to the main menu, viewing the map, talking, and leaving a puzzle. The
// constructor hangs named objects on the inventory's fields, and each test makes a call and then
// reads back which objects are active. Progress lives in static flags, so playedFar raises them
// before a restart and expectCleared sorts out which were lowered and which were kept. Tests that
// change scene call installScenes first, because the loads are resolved against its build list.
struct Panel : InventoryLevel {
    Panel() {
        inv->PanelOption = named("PanelOption", false);
        inv->ButtonInventar = named("ButtonInventar");
        inv->Joustic = named("Joustic");
        inv->ButtonMap = named("ButtonMap");
        inv->ButtonOption = named("ButtonOption");
        inv->ButtonDeistvie = named("ButtonDeistvie");
        inv->ButtonSprint1 = named("ButtonSprint1");
        inv->MapObject = named("MapObject", false);
    }
    // An unset or dead reference counts as not active, so this is false both for a hidden object
    // and for a missing one.
    bool active(const ObjectRef& o) const { return o.get() && o->activeSelf(); }

    // A build list of two scenes, so that the panel's loads have somewhere to go.
    void installScenes() {
        ContentFiles files;
        files.put("assets.json", "{}");
        files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
        // The order here gives the scene indices: "menu" is 0, which the main menu test expects,
        // and "street" is 1, which the restart test reaches by name.
        files.put("build.json", R"({"scenes": ["menu", "street"]})");
        files.put("scenes/menu.json", R"({"objects": [ {"name": "Menu"} ]})");
        files.put("scenes/street.json", R"({"objects": [ {"name": "Street"} ]})");
        ASSERT_TRUE(useContent(engine, std::move(files)));
    }
    // Every progress flag and every kept value set, as deep in a game.
    void playedFar() {
        // Raising all the flags gives the later check its force: one that the reset passed over
        // would still be true.
        for (bool* f : SaveItems::allFlags()) *f = true;
        Get_Karusel::electrisity = true;
        ButtonMain::GetGirl = true;
        ButtonMain::mapPoluchena = true;
        ButtonMain::chastPuzzle = true;
        Instruktion::kranOpen = true;
        Instruktion::puzzlePaper = true;
    }
    void expectCleared() {
        for (bool* f : SaveItems::allFlags()) {
            // FirstSave is the one flag in the list that must be true after the reset, so the loop
            // passes over it and it is checked on its own below.
            if (f != &SaveItems::FirstSave) {
                EXPECT_FALSE(*f);
            }
        }
        EXPECT_TRUE(SaveItems::FirstSave);
        // These six statics lie outside the reset. playedFar set them to true, and they must come
        // through a restart or a return to the menu unchanged.
        EXPECT_TRUE(Get_Karusel::electrisity);
        EXPECT_TRUE(ButtonMain::GetGirl);
        EXPECT_TRUE(ButtonMain::mapPoluchena);
        EXPECT_TRUE(ButtonMain::chastPuzzle);
        EXPECT_TRUE(Instruktion::kranOpen);
        EXPECT_TRUE(Instruktion::puzzlePaper);
        // The pause had set the time scale to 0, so 1 here shows that leaving through the panel
        // starts time again.
        EXPECT_EQ(engine.time().timeScale(), 1);
    }
};

TEST_F(Panel, PauseHidesTheControlsAndStopsTimeAndContinueRestoresThem) {
    // The map button comes back on continue only when the map has been obtained; the next test
    // runs the same calls without setting this.
    ButtonMain::mapPoluchena = true;
    // The slot bar is opened first so that the check on OpenInventar below shows the pause closing
    // it.
    inv->OpenClosedInventar();
    inv->KeyOption();
    EXPECT_TRUE(active(inv->PanelOption));
    for (const ObjectRef* o : {&inv->ButtonInventar, &inv->Joustic, &inv->ButtonSprint1, &inv->ButtonMap, &inv->ButtonOption})
        EXPECT_FALSE(active(*o)) << (*o)->name();
    EXPECT_FALSE(inv->OpenInventar);
    EXPECT_EQ(engine.time().timeScale(), 0);

    inv->KeyContinue();
    EXPECT_FALSE(active(inv->PanelOption));
    for (const ObjectRef* o : {&inv->ButtonInventar, &inv->Joustic, &inv->ButtonSprint1, &inv->ButtonMap, &inv->ButtonOption})
        EXPECT_TRUE(active(*o)) << (*o)->name();
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(Panel, WithoutTheMapItsButtonStaysAsItIs) {
    // Switched off by hand, as for a player who has no map yet. If continuing showed the button
    // regardless of mapPoluchena, the check below would fail.
    inv->ButtonMap->setActive(false);
    inv->KeyOption();
    inv->KeyContinue();
    EXPECT_FALSE(active(inv->ButtonMap));
}

TEST_F(Panel, RestartClearsTheProgressFlagsAndLoadsTheScene) {
    installScenes();
    playedFar();
    inv->KeyOption();
    inv->KeyRastart("street");
    // Checked before a frame has run, so the clearing must happen inside the key call and not as
    // part of the scene load that follows.
    expectCleared();
    frame();
    EXPECT_EQ(engine.scenes().activeSceneName(), "street");
}

TEST_F(Panel, MainMenuClearsTheProgressFlagsAndLoadsSceneZero) {
    installScenes();
    playedFar();
    inv->KeyOption();
    inv->KeyMainMenu();
    expectCleared();
    frame();
    // Index 0 is "menu" in the build list, so this depends on the order given in installScenes.
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(Panel, TheMapViewSetsTheMapFlag) {
    inv->OpenMap();
    EXPECT_TRUE(Inventar::Map);
    EXPECT_TRUE(active(inv->MapObject));
    inv->ClosedMap();
    EXPECT_FALSE(Inventar::Map);
    EXPECT_FALSE(active(inv->MapObject));
}

TEST_F(Panel, ADialogueHidesTheControlsAndThePuzzleExitBringsThemBack) {
    ButtonMain::mapPoluchena = true;
    inv->OpenClosedInventar();
    inv->DialogEnableUI();
    for (const ObjectRef* o : {&inv->ButtonOption, &inv->ButtonDeistvie, &inv->ButtonInventar, &inv->ButtonSprint1,
                               &inv->Joustic, &inv->ButtonMap})
        EXPECT_FALSE(active(*o)) << (*o)->name();
    EXPECT_FALSE(inv->OpenInventar);

    // The exit works on the registry's objects, not on the inventory's. Those it must show are
    // created with false and those it must hide are not, so each check below needs a real change.
    Instruktion& r = *inst;
    r.CameraQuest = named("CameraQuest");
    r.UI_Inventar = named("UI_Inventar", false);
    r.UI_Option = named("UI_Option", false);
    r.UI_Button_Sprint = named("UI_Button_Sprint", false);
    r.CanvasControl = named("CanvasControl", false);
    r.ButtonEndPuzzle = named("ButtonEndPuzzle");
    r.BarHP = named("BarHP", false);
    r.UI_Button_Map = named("UI_Button_Map", false);
    SceneObject& table = object("PuzzleTable");
    r.PuzzleBoxCollider = &table.addComponent<BoxCollider>();
    r.PuzzleBoxCollider->setEnabled(false);
    // The player and the box collider are off during a puzzle view; both are put in that state by
    // hand so that the exit has something to restore.
    player->setActive(false);
    // This is the inventory's method; the field of the same name on the registry is the button
    // object, which the call must hide.
    inv->ButtonEndPuzzle();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(active(r.CameraQuest));
    for (const ObjectRef* o : {&r.UI_Inventar, &r.UI_Option, &r.UI_Button_Sprint, &r.CanvasControl, &r.BarHP,
                               &r.UI_Button_Map})
        EXPECT_TRUE(active(*o)) << (*o)->name();
    EXPECT_TRUE(r.PuzzleBoxCollider->enabled());
    EXPECT_FALSE(active(r.ButtonEndPuzzle));

    SceneObject& paper = object("PaperPuzzleForDestroy");
    r.PaperPuzzleForDestroy = paper.ref();
    inv->KeyPaperPuzzle();
    EXPECT_TRUE(Instruktion::puzzlePaper);
    // The flag is read straight after the call, but the reference only after a frame, by which
    // time it must have become null.
    frame();
    EXPECT_EQ(r.PaperPuzzleForDestroy.get(), nullptr);
}

} // namespace
} // namespace gloam::test
