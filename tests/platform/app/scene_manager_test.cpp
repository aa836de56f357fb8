/*
 * Loads small scenes from in-memory files and checks when one replaces another, in what order the
 * objects' lifecycle calls run, and how failures are reported. A probe component in each scene
 * writes into a log owned by the test, and a fixture starts every test with the menu loaded and
 * that log emptied. Plain loads are checked around a single frame; background loads are followed
 * through their operation handle while frames are stepped. A small engine system shows on which
 * thread a scene is prepared.
 */
#include "platform/app/scene_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "support/recorder.h"

namespace gloam {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

// Writes its lifecycle into a log the test owns, and keeps a count across scenes as the game's statics do.
class LoadProbe : public test::Recorder {
  public:
    // Static because the loader creates the probes from JSON and cannot hand them a log. It has to
    // be set before a scene loads, since each probe copies the pointer in its constructor.
    static inline test::CallLog* sharedLog = nullptr;
    static inline int visits = 0; // process-wide: survives every scene change
    LoadProbe() { log = sharedLog; }
    void awake() override {
        ++visits;
        Recorder::awake();
    }
};
// Registers the type during static initialisation, under the name the JSON uses. No fields are
// declared, which is what makes the "speed" entry of the broken scene an error.
const bool registered = reflect<LoadProbe>("LoadProbe", [](TypeBuilder<LoadProbe>&) {});

// The build list gives menu index 0, cellar 1 and broken 2. The attic has a file but no entry in
// the list, so it can be loaded by name and has no index. The broken scene is valid JSON that
// names an unknown field.
ContentFiles gameFiles() {
    ContentFiles files;
    files.put("assets.json", "{}");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("build.json", R"({"scenes": ["menu", "cellar", "broken"]})");
    files.put("scenes/menu.json",
              R"({"objects": [ {"name": "MenuCanvas", "components": [{"type": "LoadProbe"}]} ]})");
    files.put("scenes/cellar.json", R"({"objects": [
        {"name": "Stairs", "components": [{"type": "LoadProbe"}],
         "children": [ {"name": "Lamp", "components": [{"type": "LoadProbe"}]} ]} ]})");
    files.put("scenes/broken.json",
              R"({"objects": [ {"name": "Bad", "components": [{"type": "LoadProbe", "speed": 1}]} ]})");
    files.put("scenes/attic.json",
              R"({"objects": [ {"name": "Trunk", "components": [{"type": "LoadProbe"}]} ]})");
    return files;
}

// A system that prepares each scene the way navigation builds its mesh.
class Preparer : public EngineSystem {
  public:
    std::thread::id workThread;
    int objectsGathered = -1;
    int built = -1;            // written by the work
    int builtWhenStarted = -1; // what the scene saw when it started
    // Split in two: the object count is taken here, and the returned work runs later, possibly on
    // another thread. The count is captured by value, so the work does not touch the scene.
    std::function<void()> prepareScene(Scene& next) override {
        const int gathered = static_cast<int>(next.objects().size());
        objectsGathered = gathered;
        return [this, gathered] {
            workThread = std::this_thread::get_id();
            built = gathered * 10;
        };
    }
};

struct SceneLoading : testing::Test {
    test::CallLog log;
    std::vector<std::string> errors;
    LogSink previous;
    // Declared after the log and therefore destroyed before it, because probes left in the
    // engine's scene still hold pointers to that log.
    Engine engine;

    void SetUp() override {
        ASSERT_TRUE(registered);
        LoadProbe::sharedLog = &log;
        // Loading the menu below wakes one probe, so each test begins with a count of 1.
        LoadProbe::visits = 0;
        previous = setLogSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Error) errors.emplace_back(m);
        });
        ContentErrors contentErrors;
        engine.setContent(Content::load(gameFiles(), contentErrors));
        ASSERT_TRUE(contentErrors.empty()) << contentErrors.toString();
        ASSERT_TRUE(engine.scenes().loadSceneNow(0));
        // Drops the calls made while the menu loaded, so a test sees just what happens after its
        // own start.
        log.calls.clear();
    }
    void TearDown() override {
        setLogSink(previous);
        LoadProbe::sharedLog = nullptr;
    }
    SceneManager& scenes() { return engine.scenes(); }

    // Steps frames until the load is done, recording its progress after each.
    std::vector<float> runUntilDone(const SceneLoadOperation& op, int maxFrames = 20000) {
        std::vector<float> seen{op.progress()};
        for (int i = 0; i < maxFrames && !op.isDone(); ++i) {
            engine.step(kFrame);
            seen.push_back(op.progress());
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return seen;
    }
};

TEST_F(SceneLoading, APlainLoadTakesEffectAtTheEndOfTheFrameAndEndsTheOldScene) {
    EXPECT_EQ(scenes().activeSceneName(), "menu");
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
    ASSERT_TRUE(scenes().loadScene(1));
    EXPECT_EQ(scenes().activeSceneName(), "menu"); // not before the frame ends
    EXPECT_TRUE(log.calls.empty());                // nothing of the new scene has started
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneName(), "cellar");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    // The old scene gets its full frame, then is disabled and destroyed before the new one wakes.
    // Parents wake before children, and no start of the new scene appears because that waits for a
    // later frame.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"MenuCanvas.start", "MenuCanvas.update", "MenuCanvas.lateUpdate",
                                        "MenuCanvas.onDisable", "MenuCanvas.onDestroy", "Stairs.awake",
                                        "Stairs.onEnable", "Lamp.awake", "Lamp.onEnable"}));
    EXPECT_NE(engine.scene().find("Stairs/Lamp"), nullptr);
    EXPECT_EQ(LoadProbe::visits, 3); // one menu, two cellar: the count outlived the menu
}

TEST_F(SceneLoading, ByNameASceneOutsideTheBuildListHasNoIndex) {
    ASSERT_TRUE(scenes().loadScene("attic"));
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneName(), "attic");
    // Minus one stands for a scene missing from the build list; loading a listed scene by name
    // below still finds its index.
    EXPECT_EQ(scenes().activeSceneIndex(), -1);
    ASSERT_TRUE(scenes().loadScene("cellar"));
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

TEST_F(SceneLoading, ABackgroundLoadReachesDoneWithoutGoingBackAndReplacesTheOldObjects) {
    // An arbitrary value set after the menu has woken. The two cellar probes bring it to 43, which
    // shows that a background load leaves statics alone.
    LoadProbe::visits = 41;
    SceneLoadOperation op = scenes().loadSceneAsync(1);
    EXPECT_TRUE(op.valid());
    EXPECT_EQ(op.sceneName(), "cellar");
    const std::vector<float> seen = runUntilDone(op);
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed()) << op.error();
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(scenes().activeSceneName(), "cellar");
    EXPECT_TRUE(log.has("MenuCanvas.onDestroy"));
    EXPECT_TRUE(log.has("Stairs.awake"));
    EXPECT_EQ(engine.scene().find("MenuCanvas"), nullptr);
    EXPECT_EQ(LoadProbe::visits, 43);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLoading, DeterministicLoadsEndAfterAFixedNumberOfFramesAndPrepareOnTheLoadingThread) {
    Preparer nav;
    engine.addSystem(nav);
    // Copies the result at the moment the scene starts, so the later check for 20 proves the
    // preparation was finished by then and not just by the end of the test.
    engine.onSceneStarted([&](Scene&) { nav.builtWhenStarted = nav.built; });
    scenes().setDeterministic(true);

    SceneLoadOperation op = scenes().loadSceneAsync(1);
    engine.step(kFrame); // parsed, built, handed to the work
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(scenes().activeSceneName(), "menu");
    // Stairs and its child Lamp: children count as objects of the scene too, and the work turns
    // the 2 into 20.
    EXPECT_EQ(nav.objectsGathered, 2);
    EXPECT_GE(op.progress(), 0.6f);
    EXPECT_FALSE(log.has("Stairs.awake"));
    engine.step(kFrame); // the work is done; the scene replaces the menu as the frame ends
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(scenes().activeSceneName(), "cellar");
    EXPECT_EQ(nav.builtWhenStarted, 20);
    EXPECT_NE(nav.workThread, std::this_thread::get_id());

    // A plain load prepares at once, on this thread.
    nav.built = -1;
    ASSERT_TRUE(scenes().loadScene(0));
    EXPECT_EQ(nav.built, 10);
    EXPECT_EQ(nav.workThread, std::this_thread::get_id());
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneName(), "menu");
    // The system is a local of this test while the engine lives on in the fixture, so it has to be
    // taken out before it goes out of scope.
    engine.removeSystem(nav);
}

TEST_F(SceneLoading, ABrokenSceneLeavesTheCurrentOneInPlace) {
    // A plain load reports failure at once, through its result and one logged error. The
    // background loads further down carry the reason in their handle, without the "cannot load
    // scene" prefix.
    EXPECT_FALSE(scenes().loadScene(2));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "cannot load scene \"broken\": scenes/broken.json: $.objects[0].components[0].speed: "
              "LoadProbe has no field speed");
    EXPECT_FALSE(scenes().loadScene(7));
    // A name that walks through folders is refused, even though the path would lead to the
    // existing menu.
    EXPECT_FALSE(scenes().loadScene("cellar/../menu"));
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1], "cannot load scene 7: no scene 7 in build.json (it lists 3)");

    SceneLoadOperation broken = scenes().loadSceneAsync(2);
    runUntilDone(broken);
    EXPECT_TRUE(broken.failed());
    EXPECT_EQ(broken.error(),
              "scenes/broken.json: $.objects[0].components[0].speed: LoadProbe has no field speed");
    SceneLoadOperation missing = scenes().loadSceneAsync("cellar2");
    runUntilDone(missing);
    EXPECT_EQ(missing.error(), "scenes/cellar2.json: scene \"cellar2\" not found");
    SceneLoadOperation outOfRange = scenes().loadSceneAsync(-1);
    EXPECT_TRUE(outOfRange.failed()); // at once

    // One more frame shows that none of the failed loads left a scene change waiting for the end
    // of a frame.
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneName(), "menu");
    EXPECT_NE(engine.scene().find("MenuCanvas"), nullptr);
    EXPECT_FALSE(log.has("MenuCanvas.onDestroy"));
    EXPECT_FALSE(scenes().loading());
}

TEST_F(SceneLoading, ALaterLoadSupersedesABackgroundOne) {
    SceneLoadOperation first = scenes().loadSceneAsync(1);
    ASSERT_TRUE(scenes().loadScene("attic"));
    // The first handle ends as soon as the second load is accepted, before any frame runs, and its
    // error names the scene that took over.
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(first.failed());
    EXPECT_EQ(first.error(), "superseded by loading \"attic\"");
    for (int i = 0; i < 5; ++i)
        engine.step(kFrame);
    // Gives the abandoned load real time to finish on its thread; the frame after it would then
    // show whether a late result could still push out the attic.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.step(kFrame);
    EXPECT_EQ(scenes().activeSceneName(), "attic");
    EXPECT_FALSE(scenes().loading());
}

TEST_F(SceneLoading, AnEngineDestroyedMidLoadWaitsForItsLoadingThread) {
    // A second engine, so that its destruction can be timed within the test while the fixture's
    // own stays whole.
    auto other = std::make_unique<Engine>();
    ContentErrors contentErrors;
    other->setContent(Content::load(gameFiles(), contentErrors));
    SceneLoadOperation op = other->scenes().loadSceneAsync(1);
    // No frame has run since the load began, so the engine goes away in the middle of it and the
    // handle never reaches done.
    other.reset();
    EXPECT_FALSE(op.isDone()); // the handle outlives its engine harmlessly
}

} // namespace
} // namespace gloam
