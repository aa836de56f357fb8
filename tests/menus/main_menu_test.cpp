// The main menu as a player meets it, in a menu scene written as content: continue, the
// chapters opening one by one, a chapter started as a new game (asking first when a game is
// saved), settings, language, the social pages and exit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/chapter_buttons.h"
#include "menus/loading_level.h"
#include "menus/main_menu_button.h"
#include "platform/app/application.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/storage/save_store.h"
#include "platform/ui/button.h"
#include "runner/object_path.h"
#include "world/save_items.h"

namespace gloam {
namespace {

constexpr float kFrame = 0.02f;

// Four chapters, a continue button, the three panels and the settings; every button wired to
// the menu's operations as a menu scene would be.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "MenuMusic"},
  {"name": "Loading", "active": false, "components": [{"type": "LoadingLevel", "Level": 0}]},
  {"name": "Canvas", "components": [
     {"type": "AudioSource"},
     {"type": "MainMenuButton", "buttonProdoljit": "@Canvas/Continue", "NameGame": "@Canvas/Title",
      "buttonOption": "@Canvas/Settings", "buttonExit": "@Canvas/Exit", "PanelOption": "@Canvas/SettingsPanel",
      "PanelSaveDannie": "@Canvas/NewGamePanel", "NoSaveDannih": "@Canvas/NoSave", "insta": "@Canvas/Insta",
      "vk": "@Canvas/VK", "Lavels": "@Canvas/Chapters", "LoadingImage": "@Loading", "Sound_Main": "@MenuMusic",
      "_Source": "@Canvas#AudioSource", "_ClickClip": "clip:click",
      "addressVK": "https://vk.example.org/gloam", "addressInsta": ""}],
   "children": [
     {"name": "Title"},
     {"name": "Continue", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "SoundClick"},
        {"target": "@Canvas#MainMenuButton", "operation": "KeyProdoljit"}]}]},
     {"name": "Settings", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyOption"}]}]},
     {"name": "Exit", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyExit"}]}]},
     {"name": "Insta", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyInsta"}]}]},
     {"name": "VK", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyVK"}]}]},
     {"name": "Russian", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyLangue", "argument": "ru"}]}]},
     {"name": "NewGame", "components": [{"type": "Button", "onClick": [
        {"target": "@Canvas#MainMenuButton", "operation": "KeyNawGame", "argument": "@Canvas/NewGamePanel"}]}]},
     {"name": "NewGamePanel", "active": false, "children": [
        {"name": "Cancel", "components": [{"type": "Button", "onClick": [
           {"target": "@Canvas#MainMenuButton", "operation": "OtmenaNawGame"}]}]}]},
     {"name": "NoSave", "active": false, "children": [
        {"name": "Ok", "components": [{"type": "Button", "onClick": [
           {"target": "@Canvas#MainMenuButton", "operation": "NoSaveOk"}]}]}]},
     {"name": "SettingsPanel", "active": false, "children": [
        {"name": "Back", "components": [{"type": "Button", "onClick": [
           {"target": "@Canvas#MainMenuButton", "operation": "KeyBackOption"}]}]}]},
     {"name": "Confirm", "active": false, "components": [
        {"type": "PopUp", "LoadingImage": "@Loading", "Sound_Main": "@MenuMusic"}],
      "children": [
        {"name": "Yes", "components": [{"type": "Button", "onClick": [
           {"target": "@Canvas/Confirm#PopUp", "operation": "LoadLevel"}]}]}]},
     {"name": "Chapters", "components": [
        {"type": "Chapter_Buttons",
         "levelOpen": ["@Canvas/Chapters/Open1", "@Canvas/Chapters/Open2", "@Canvas/Chapters/Open3", "@Canvas/Chapters/Open4"],
         "LevelClose": ["@Canvas/Chapters/Locked1", "@Canvas/Chapters/Locked2", "@Canvas/Chapters/Locked3", "@Canvas/Chapters/Locked4"]}],
      "children": [
        {"name": "Open1", "active": false, "components": [{"type": "Load_Level", "LevelNumber": 1, "PopUp": "@Canvas/Confirm"},
           {"type": "Button", "onClick": [{"target": "@Canvas/Chapters/Open1#Load_Level", "operation": "loadLevel"}]}]},
        {"name": "Open2", "active": false, "components": [{"type": "Load_Level", "LevelNumber": 2, "PopUp": "@Canvas/Confirm"},
           {"type": "Button", "onClick": [{"target": "@Canvas/Chapters/Open2#Load_Level", "operation": "loadLevel"}]}]},
        {"name": "Open3", "active": false, "components": [{"type": "Load_Level", "LevelNumber": 3, "PopUp": "@Canvas/Confirm"}]},
        {"name": "Open4", "active": false, "components": [{"type": "Load_Level", "LevelNumber": 4, "PopUp": "@Canvas/Confirm"}]},
        {"name": "Locked1"}, {"name": "Locked2"}, {"name": "Locked3"}, {"name": "Locked4"}]}
   ]}
]})";

struct MainMenu : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so this reference must stay below
    // `engine`.
    SaveStore& store = engine.saveStore();

    MainMenu() {
        resetAllStatics();
        ContentFiles files;
        // The menu scene names its click sound as `clip:click`, so a clip of that name has to
        // exist here.
        files.put("assets.json", R"({"audioClips": [{"name": "click", "length": 0.2}]})");
        // Russian must be listed for the language button to have something to switch to.
        files.put("localization/strings.json", R"({"languages": ["en", "ru"], "terms": {}})");
        // There are only two scenes, menu at 0 and level at 1. Tests that choose chapter 2 or 3
        // therefore check what is handed to the loading screen and do not step on into the load.
        files.put("build.json", R"({"scenes": ["menu", "level"]})");
        files.put("scenes/menu.json", kMenuScene);
        files.put("scenes/level.json", R"({"objects": [{"name": "Viewer", "components": [{"type": "BackButton"}]}]})");
        ContentErrors errors;
        engine.setContent(Content::load(files, errors));
        EXPECT_TRUE(errors.empty()) << errors.toString();
        engine.scenes().setDeterministic(true); // a background load takes the same frames every run
    }
    ~MainMenu() override { resetAllStatics(); }

    // May be called again within a test: the menu is loaded anew and its components read the store
    // afresh. Saved values must therefore be written before this call.
    void openMenu() {
        ASSERT_TRUE(engine.scenes().loadSceneNow(0));
        engine.step(kFrame);
    }
    SceneObject& at(const char* path) {
        SceneObject* o = app::findObjectByPath(engine.scene(), path); // hidden ones too
        // Throwing names the wrong path in the test's failure, where a null pointer would only
        // crash it.
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return *o;
    }
    bool shown(const char* path) { return at(path).activeSelf(); }
    // Runs the button's `onClick` list directly, with no pointer input involved. The object must
    // carry a `Button`, which is not checked.
    void click(const char* path) { at(path).getComponent<Button>()->click(); }
    // The chapters are read in order, so position 0 is chapter 1. `lockedChapters` uses the same
    // order, which lets the two results be compared place by place.
    std::vector<bool> openChapters() {
        std::vector<bool> open;
        for (const char* c : {"Canvas/Chapters/Open1", "Canvas/Chapters/Open2", "Canvas/Chapters/Open3",
                              "Canvas/Chapters/Open4"})
            open.push_back(shown(c));
        return open;
    }
    std::vector<bool> lockedChapters() {
        std::vector<bool> locked;
        for (const char* c : {"Canvas/Chapters/Locked1", "Canvas/Chapters/Locked2", "Canvas/Chapters/Locked3",
                              "Canvas/Chapters/Locked4"})
            locked.push_back(shown(c));
        return locked;
    }
};

TEST_F(MainMenu, OnTheFirstRunOnlyTheFirstChapterIsOpenAndThereIsNothingToContinue) {
    openMenu();
    // Nothing is stored yet, and a missing count gives the same result as a count of 0: the first
    // chapter is open.
    EXPECT_EQ(openChapters(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(lockedChapters(), (std::vector<bool>{false, true, true, true}));

    click("Canvas/Continue");
    EXPECT_TRUE(shown("Canvas/NoSave"));
    // With no last level saved, the loading screen must stay hidden, since showing it would start
    // a load.
    EXPECT_FALSE(shown("Loading"));
    const auto& log = engine.audio().nullDevice()->log();
    ASSERT_FALSE(log.empty());
    // The continue button has two operations, the click sound and then the continue itself. The
    // sound is the latest entry in the log, so it is heard even when there is nothing to continue.
    EXPECT_EQ(log.back().clip, "click");
    EXPECT_TRUE(log.back().oneShot);
    EXPECT_FLOAT_EQ(log.back().volume, 0.5f);

    click("Canvas/NoSave/Ok");
    EXPECT_FALSE(shown("Canvas/NoSave"));
    for (const char* b : {"Canvas/Continue", "Canvas/Settings", "Canvas/Exit"}) EXPECT_TRUE(shown(b)) << b;
}

TEST_F(MainMenu, TheStoredCountOpensThatManyChaptersAndNeverMoreThanThereAre) {
    // The count is the number of chapters opened beyond the first: 0 opens one, 1 opens two and 3
    // opens all four. A count of 9 would ask for ten and is held to the four that exist.
    const std::pair<int, std::vector<bool>> cases[] = {
        {0, {true, false, false, false}},
        {1, {true, true, false, false}},
        {3, {true, true, true, true}},
        {9, {true, true, true, true}},
    };
    for (const auto& [count, open] : cases) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        store.setInt("LevelOpenCount", count);
        openMenu();
        EXPECT_EQ(openChapters(), open);
        std::vector<bool> locked;
        // A chapter shows either its open or its locked object, so the locked list has to be the
        // exact opposite of the open one.
        for (bool o : open) locked.push_back(!o);
        EXPECT_EQ(lockedChapters(), locked);
        // The static keeps the stored number as it is, 9 included; only what is shown is limited
        // to four.
        EXPECT_EQ(Chapter_Buttons::LevelOpenCount, count);
    }
    // The last case left 9 in the store. Opening every chapter must not write a count of its own
    // over it.
    at("Canvas/Chapters").getComponent<Chapter_Buttons>()->OpenAllLevel();
    EXPECT_EQ(store.getInt("LevelOpenCount"), 9); // shown open, not stored
}

TEST_F(MainMenu, ContinueHandsTheLastLevelToTheLoadingScreen) {
    // Index 3 has no scene in this build, so the test checks the handover straight after the click
    // and takes no further step.
    store.setInt("LastLevel", 3);
    openMenu();
    click("Canvas/Continue");
    EXPECT_EQ(LoadingLevel::LevelNumber, 3);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_FALSE(shown("MenuMusic"));
    EXPECT_FALSE(shown("Canvas/NoSave"));
}

TEST_F(MainMenu, ContinuePlaysOnInTheLevelLastPlayed) {
    // Index 1 is a real scene here, so this time the load can run to its end.
    store.setInt("LastLevel", 1);
    openMenu();
    click("Canvas/Continue");
    // The loading screen's `Level` is 0, which makes it take the index the menu handed over. Ten
    // frames are enough for it to start, load and change the scene.
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(MainMenu, ADamagedLastLevelIsTreatedAsNoSavedGame) {
    // The key exists but holds a boolean where the menu expects a number, so it has to be treated
    // like a missing one.
    store.setBool("LastLevel", true);
    openMenu();
    click("Canvas/Continue");
    EXPECT_TRUE(shown("Canvas/NoSave"));
    EXPECT_FALSE(shown("Loading"));
    EXPECT_TRUE(store.has("LastLevel")); // the save itself is left alone
}

TEST_F(MainMenu, AChapterStartsAtOnceWithoutASaveAndKeepsTheOpenChapters) {
    // A count of 1 opens chapter 2, the one clicked below. It also has to survive the new game,
    // which the last check confirms.
    store.setInt("LevelOpenCount", 1);
    SaveItems::key_scene1 = true;
    // Stands for progress from an earlier game. There is no `FirstSave` in the store, so the
    // chapter starts without asking and this value is reset to false.
    store.setBool("key_scene", true);
    openMenu();
    click("Canvas/Chapters/Open2");
    EXPECT_FALSE(shown("Canvas/Confirm"));
    EXPECT_EQ(LoadingLevel::LevelNumber, 2);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(store.getBool("key_scene"), false); // a new game
    EXPECT_EQ(store.getInt("LevelOpenCount"), 1);
}

TEST_F(MainMenu, WithASavedGameTheChapterAsksFirst) {
    // The value is false on purpose: a check of the value instead of the key's presence would
    // start the chapter without asking.
    store.setBool("FirstSave", false); // its presence marks a saved game
    store.setBool("key_scene", true);
    openMenu();
    click("Canvas/Chapters/Open1");
    EXPECT_TRUE(shown("Canvas/Confirm"));
    EXPECT_FALSE(shown("Loading"));
    // Asking must change nothing. The old progress is still there until the player confirms, so
    // leaving the question unanswered costs nothing.
    EXPECT_EQ(store.getBool("key_scene"), true);

    click("Canvas/Confirm/Yes");
    // The confirm button passes no argument, so the popup has to know from the earlier click which
    // chapter was chosen.
    EXPECT_EQ(LoadingLevel::LevelNumber, 1);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(store.getBool("key_scene"), false);
}

TEST_F(MainMenu, TheSettingsPanelReplacesTheMainScreenAndBackRestoresIt) {
    openMenu();
    click("Canvas/Settings");
    EXPECT_TRUE(shown("Canvas/SettingsPanel"));
    // The title, the social buttons and the chapters must go along with the three main buttons.
    // The same list is checked again after going back, so an object hidden but not restored would
    // show up there.
    for (const char* o : {"Canvas/Continue", "Canvas/Settings", "Canvas/Exit", "Canvas/Title", "Canvas/Insta",
                          "Canvas/VK", "Canvas/Chapters"})
        EXPECT_FALSE(shown(o)) << o;
    click("Canvas/SettingsPanel/Back");
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    for (const char* o : {"Canvas/Continue", "Canvas/Settings", "Canvas/Exit", "Canvas/Title", "Canvas/Insta",
                          "Canvas/VK", "Canvas/Chapters"})
        EXPECT_TRUE(shown(o)) << o;

    // The new game panel is passed to `KeyNawGame` as the button's argument, while its cancel
    // button passes nothing. The menu closes the panel through its own `PanelSaveDannie` reference
    // to the same object.
    click("Canvas/NewGame");
    EXPECT_TRUE(shown("Canvas/NewGamePanel"));
    click("Canvas/NewGamePanel/Cancel");
    EXPECT_FALSE(shown("Canvas/NewGamePanel"));
}

TEST_F(MainMenu, LanguageExitAndTheSocialPages) {
    openMenu();
    click("Canvas/Russian");
    // Checked without a step in between: the language has changed by the time the click returns.
    EXPECT_EQ(engine.localization().language(), "ru");

    click("Canvas/VK");
    // The application keeps a list of the addresses it was asked to open, which lets the test
    // compare them with the one written in the menu scene.
    EXPECT_THAT(engine.application().openedAddresses(), ::testing::ElementsAre("https://vk.example.org/gloam"));
    std::vector<std::string> warnings;
    // The sink collects warnings and errors only, so ordinary messages cannot disturb the exact
    // comparison below.
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });
    click("Canvas/Insta"); // no address set in this menu
    // The sink writes to a local vector, so the previous one must be back in place before this
    // test ends.
    setLogSink(previous);
    // Still one address, the one from the VK button: an empty address opens nothing and leaves a
    // warning that names the field.
    EXPECT_EQ(engine.application().openedAddresses().size(), 1u);
    EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr("addressInsta is empty")));

    EXPECT_FALSE(engine.application().quitRequested());
    click("Canvas/Exit");
    // Quitting is only a request that the application records, so the test can go on and read it.
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(MainMenu, TheViewersBackButtonGoesToTheMainMenu) {
    // The level is opened directly, without the menu before it, so the back button cannot depend
    // on where the player came from.
    ASSERT_TRUE(engine.scenes().loadSceneNow(1));
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.input().pressBack();
    // Two frames leave room for the press to be read and for the scene change that follows it.
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

} // namespace
} // namespace gloam
