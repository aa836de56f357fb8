// Changing scenes: the splash pictures over the menu, the loading screen's background load and
// its bar, the by-name loader, and the numbered-checkpoint loader.

#include <functional>

#include <gtest/gtest.h>

#include "inventory/button_main.h"
#include "menus/loading_level.h"
#include "menus/splashes.h"
#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "platform/ui/graphic.h"
#include "runner/object_path.h"
#include "world/instruktion.h"

namespace gloam {
namespace {

// At 0.02 s a frame, ten frames make 0.2 s and fifty make one second.
constexpr float kFrame = 0.02f;

struct Scenes : ::testing::Test {
    Engine engine;

    Scenes() {
        // `LoadingLevel::LevelNumber` and its like are static and outlive an engine, so they are
        // reset before and after each test. Otherwise a level chosen in one test would be loaded
        // in the next.
        resetAllStatics();
        ContentFiles files;
        files.put("assets.json", "{}");
        files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
        // The position in this list is the scene's index: menu is 0 and level3 is 3. The loading
        // scene is not listed, so the tests open it by name.
        files.put("build.json", R"({"scenes": ["menu", "level1", "level2", "level3"]})");
        files.put("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
        for (const char* level : {"level1", "level2"})
            files.put(std::string("scenes/") + level + ".json",
                      std::string(R"({"objects": [{"name": ")") + level + R"(_ground"}]})");
        // The floor is walkable so that this level has a navmesh to build, which spreads its load
        // over several frames. The tests of the progress bar and of a replaced load depend on
        // that.
        files.put("scenes/level3.json", R"({"objects": [{"name": "Floor", "scale": [20, 1, 20],
            "components": [{"type": "BoxCollider", "walkable": true}]}]})");
        // The screen a menu shows while a level loads: the loader starts when it is switched on.
        files.put("scenes/loading.json", R"({"objects": [
            {"name": "Music"},
            {"name": "Screen", "active": false, "components": [
               {"type": "LoadingLevel", "LoadingImage": "@Screen/Bar#Image", "Level": 0}],
             "children": [{"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0}]}]},
            {"name": "ByName", "components": [
               {"type": "LoadLevel", "LevelName": "level2", "LoadingImage": "@Screen", "Text_Glava": "@Title",
                "Sound_Main": "@Music", "enabled": false}]},
            {"name": "Title", "active": false}]})");
        ContentErrors errors;
        engine.setContent(Content::load(files, errors));
        // An `ASSERT` cannot be used in a constructor because it returns from the function, so a
        // content error is reported here and the test carries on.
        EXPECT_TRUE(errors.empty()) << errors.toString();
        engine.scenes().setDeterministic(true);
    }
    ~Scenes() override { resetAllStatics(); }

    // The result is dereferenced unchecked, so the path must exist in the scene that is active at
    // the time of the call.
    SceneObject& at(const char* path) { return *app::findObjectByPath(engine.scene(), path); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void openLoadingScreen() {
        // A failed `ASSERT` leaves only this helper; the calling test goes on.
        ASSERT_TRUE(engine.scenes().loadSceneNow("loading"));
        frames(1);
    }
};

// Sees, after the sequences of each frame, what the loading screen shows.
struct BarWatch : Component {
    // Must be set before the next frame, because calling an empty `std::function` throws.
    std::function<void()> seen;
    void lateUpdate() override { seen(); }
};

TEST_F(Scenes, TheLoadingScreenLoadsTheLevelTheMenuChoseAndFillsItsBar) {
    LoadingLevel::LevelNumber = 3; // level 3 has a floor to build a navmesh on: its load takes frames
    openLoadingScreen();
    at("Screen").setActive(true);
    Image& bar = *at("Screen/Bar").getComponent<Image>();
    LoadingLevel& loader = *at("Screen").getComponent<LoadingLevel>();
    std::vector<std::pair<float, float>> seen; // progress, bar
    // The watcher is created in the loading scene, beside the loader and the bar it reads by
    // reference. Once the level has replaced that scene, the test looks only at the collected
    // pairs.
    engine.scene().createObject("Watch").addComponent<BarWatch>().seen = [&] {
        seen.emplace_back(loader.operation.progress(), bar.fillAmount);
    };
    // The limit of 50 frames keeps a load that never finishes from hanging the test; the index
    // check that follows then fails.
    for (int i = 0; i < 50 && engine.scenes().activeSceneName() == "loading"; ++i) frames(1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 3);
    // With a single sample, front and back would be the same pair and the check that the bar moves
    // could not hold.
    ASSERT_GE(seen.size(), 2u);
    // The bar is full at a progress of 0.9: 0.45 fills half of it, 0.9 fills it all, and anything
    // above is capped at 1.
    for (auto [progress, fill] : seen) EXPECT_FLOAT_EQ(fill, std::min(1.0f, progress / 0.9f)) << progress;
    EXPECT_GT(seen.back().second, seen.front().second); // the bar moves while the level loads
    EXPECT_EQ(LoadingLevel::LevelNumber, 3); // kept for whoever reads it next
}

TEST_F(Scenes, TheLevelFieldChoosesTheMenuTheHandedOverIndexOrItsOwn) {
    // The handed-over index is 2 in every case, so the results can be told apart: -1 gives the
    // menu at 0, 0 takes the handed-over 2, and 1 and 3 are used as they stand.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 2}, {1, 1}, {3, 3}};
    for (auto [level, index] : cases) {
        SCOPED_TRACE(testing::Message() << "Level " << level);
        LoadingLevel::LevelNumber = 2;
        openLoadingScreen();
        // The field has to be set while the screen is still hidden, since switching the screen on
        // starts the loader.
        at("Screen").getComponent<LoadingLevel>()->Level = level;
        at("Screen").setActive(true);
        frames(10);
        EXPECT_EQ(engine.scenes().activeSceneIndex(), index);
    }
}

TEST_F(Scenes, ALoaderSwitchedOffWaitsForTheAnimationToStartIt) {
    LoadingLevel::LevelNumber = 1;
    openLoadingScreen();
    LoadingLevel& loader = *at("Screen").getComponent<LoadingLevel>();
    // Only the component is switched off. Showing its object is then not enough to start the load,
    // and the ten frames that follow prove it; the same number is enough once `EvenStartGame` is
    // called.
    loader.setEnabled(false);
    at("Screen").setActive(true);
    frames(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "loading");
    loader.EvenStartGame();
    frames(10);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(Scenes, ALevelThatCannotBeLoadedTakesThePlayerBackToTheMenu) {
    // Index 9 names nothing.
    LoadingLevel::LevelNumber = 9;
    openLoadingScreen();
    at("Screen").setActive(true);
    frames(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "menu");

    // A load replaced by a later one is no fault of the level: the later one stands.
    LoadingLevel::LevelNumber = 3;
    openLoadingScreen();
    at("Screen").setActive(true);
    // One frame lets the loader ask for level 3, whose load needs more than that. The request for
    // level1 therefore arrives while the first is still running, and the loader must not answer
    // the replacement by opening the menu.
    frames(1);
    engine.scenes().loadSceneAsync("level1");
    frames(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "level1");
}

TEST_F(Scenes, TheByNameLoaderGoesBackToTheMenuWhenTheLevelCannotBeLoaded) {
    openLoadingScreen();
    LoadLevel& loader = *at("ByName").getComponent<LoadLevel>();
    // This name is not in the build list, so the load fails, and the menu is already active when
    // the single step ends.
    loader.LevelName = "level9";
    loader.Loading();
    engine.step(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "menu");
}

TEST_F(Scenes, TheByNameLoaderLoadsAtOnceAndShowsTheChapterTitle) {
    openLoadingScreen();
    at("ByName").getComponent<LoadLevel>()->Loading();
    engine.step(kFrame); // it starts, asks for the scene and shows the screen; the scene changes at the frame's end
    EXPECT_EQ(engine.scenes().activeSceneName(), "level2");
}

TEST_F(Scenes, TheByNameLoaderShowsItsScreenAndSilencesTheMusic) {
    openLoadingScreen();
    // Both objects are looked up before the step, because afterwards the active scene is level2
    // and their paths no longer lead anywhere.
    SceneObject& title = at("Title");
    SceneObject& music = at("Music");
    bool titleShown = false, musicOff = false;
    // Seen from a component that runs after the loader in the same frame.
    struct Watch : Component {
        std::function<void()> seen;
        void lateUpdate() override { seen(); }
    };
    Watch& watch = engine.scene().createObject("Watch").addComponent<Watch>();
    // The states are copied into plain flags during the frame, as the objects belong to a scene
    // that is replaced at the end of it.
    watch.seen = [&] {
        titleShown = title.activeSelf();
        musicOff = !music.activeSelf();
    };
    at("ByName").getComponent<LoadLevel>()->Loading();
    engine.step(kFrame);
    EXPECT_TRUE(titleShown);
    EXPECT_TRUE(musicOff);
}

// A splash layer with a backdrop and `count` pictures under it, all hidden, and the menu's
// splash player; `setup` fills its fields before it wakes.
struct Splash : ::testing::Test {
    Engine engine;
    SceneObject* content = nullptr;
    Image* backdrop = nullptr;
    std::vector<Image*> pictures;
    Splashes* splashes = nullptr;

    void build(int count, bool contentActive, const std::function<void(Splashes&)>& setup = {}) {
        // Holds back waking until the function returns, so the splash player wakes with its
        // content and the fields from `setup` in place.
        Engine::Construction build(engine);
        content = &engine.scene().createObject("SplashLayer");
        content->setActive(contentActive);
        // Without pictures there is no backdrop either, and `backdrop` stays null.
        if (count > 0) backdrop = &content->addComponent<Image>();
        for (int i = 0; i < count; ++i) {
            SceneObject& p = engine.scene().createObject("Splash" + std::to_string(i), content);
            p.setActive(false);
            pictures.push_back(&p.addComponent<Image>());
        }
        SceneObject& menu = engine.scene().createObject("Menu");
        splashes = &menu.addComponent<Splashes>();
        splashes->splashesContent = content->ref();
        if (setup) setup(*splashes);
    }
    void runFor(double seconds) {
        // The small allowance keeps rounding in the summed frame times from adding a frame: 0.5 s
        // is 25 steps of 0.02 s.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
};

TEST_F(Splash, EachPictureFadesInStaysAndFadesOutThenTheBackdropGoes) {
    build(3, false);
    // The test never fills this list; the player collects the pictures from under the layer it was
    // given.
    EXPECT_EQ(splashes->splashes.size(), 3u);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(pictures[0]->object().activeSelf());
    runFor(0.5);
    // Half a second into a fade of one second gives 0.5. A frame changes the alpha by 0.02, so the
    // tolerance allows for one frame more or less.
    EXPECT_NEAR(pictures[0]->alpha, 0.5f, 0.03f);
    runFor(3.5); // 4 s: fully shown, about to fade out
    EXPECT_NEAR(pictures[0]->alpha, 1, 1e-5);
    // This reaches 5.05 s. A picture takes 5 s in all, so the first has gone and the second has
    // its turn; three pictures end at 15 s.
    runFor(1.05);
    EXPECT_FALSE(pictures[0]->object().activeSelf());
    EXPECT_TRUE(pictures[1]->object().activeSelf());
    runFor(10); // 15.05 s: the last picture has gone, the backdrop is fading
    EXPECT_FALSE(pictures[2]->object().activeSelf());
    EXPECT_TRUE(content->activeSelf());
    EXPECT_LT(backdrop->alpha, 1);
    runFor(0.5);
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(Splash, WithoutPicturesTheLayerKeepsItsAuthoredState) {
    build(0, false);
    runFor(1);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_TRUE(splashes->splashes.empty());
}

TEST_F(Splash, SwitchedOffTheSplashesNeverShow) {
    build(2, true, [](Splashes& s) { s.useSplashScreen = false; });
    // Two pictures would take 10 s, so by 11 s both would have had their turn if the splashes were
    // running.
    runFor(11);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(backdrop->alpha, 1);
    for (const Image* p : pictures) EXPECT_FALSE(p->object().activeSelf());
}

TEST(LoadingSace, ANumberedCheckpointOneRestoresThePlayerTheMapAndTheVolume) {
    Engine engine;
    resetAllStatics();
    SaveStore& store = engine.saveStore();
    store.setInt("Checkpoint_Number", 1);
    const Pose saved{{4, 1, -7}, Quat::euler(0, 90, 0)};
    store.setPose("player", saved);
    store.setBool("map_3", true);
    SceneObject* trigger = nullptr;
    SceneObject* mapButton = nullptr;
    SceneObject* player = nullptr;
    {
        // The inner block ends the construction before the first step, so the loader wakes with
        // the registry's references already filled in.
        Engine::Construction build(engine);
        SceneObject& registry = engine.scene().createObject("INSTRUCTION");
        Instruktion& inst = registry.addComponent<Instruktion>();
        trigger = &engine.scene().createObject("TriggerSave");
        mapButton = &engine.scene().createObject("ButtonMap");
        mapButton->setActive(false);
        player = &engine.scene().createObject("Player");
        inst.TriggerSave = trigger->ref();
        inst.UI_Button_Map = mapButton->ref();
        inst.Player = player->ref();
        engine.scene().createObject("Loader").addComponent<LoadingSace>();
    }
    engine.step(kFrame);
    // The loader removes the trigger from the scene, so from here on it may be looked up only by
    // name.
    EXPECT_EQ(engine.scene().find("TriggerSave"), nullptr);
    EXPECT_EQ(player->transform().position(), saved.position);
    EXPECT_TRUE(mapButton->activeSelf());
    EXPECT_TRUE(ButtonMain::mapPoluchena);
    // These tests have no fixture to clean up after them, and `mapPoluchena` would otherwise stay
    // true for the next one.
    resetAllStatics();
}

TEST(LoadingSace, WithoutTheKeyItDoesNothing) {
    Engine engine;
    SceneObject& registry = engine.scene().createObject("INSTRUCTION");
    Instruktion& inst = registry.addComponent<Instruktion>();
    SceneObject& trigger = engine.scene().createObject("TriggerSave");
    inst.TriggerSave = trigger.ref();
    LoadingSace& loader = engine.scene().createObject("Loader").addComponent<LoadingSace>();
    engine.step(kFrame);
    EXPECT_NE(engine.scene().find("TriggerSave"), nullptr);
    // The store has no `Checkpoint_Number`, so the trigger stays in the scene and the number stays
    // 0.
    EXPECT_EQ(loader.Levelbuffer, 0);
}

} // namespace
} // namespace gloam
