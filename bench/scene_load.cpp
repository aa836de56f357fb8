// Loading a scene of 500 objects with three components each (ten fields among them, with
// references forward and back): the parse the loading thread does, the build on the main thread,
// and whole loads, plain and in the background, until the scene is current.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/content/scene_binder.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notification.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

using namespace gloam;

namespace {

// Times how a scene description turns into live objects, as separate stages and as whole loads.
// Three small component types are registered by name, sceneJson writes a scene that uses them, and
// benchFiles keeps it in memory with the asset, string and build files it needs, so no disk reads
// enter the figures. parseScene500 stops at the description, bindScene500 builds from one parsed
// earlier, and the two load benchmarks go through the engine's scene manager and step frames.
constexpr int kObjects = 500;

class BenchLight : public Component {
  public:
    float intensity = 1;
    Color colour = Color::white();
    bool flicker = false;
};
class BenchMover : public Component {
  public:
    Vec3 target;
    Quat facing;
    float speed = 1;
    ObjectRef next;
};
// Covers the kinds of link that need resolving: a component on another object, an asset by
// pointer, and a notification that calls an operation.
class BenchSwitch : public Component {
  public:
    Ref<BenchLight> light;
    const AudioClipDesc* click = nullptr;
    Notification onFlip;
    // Empty on purpose of the data: it gives the scene's onFlip entries an operation to name, and
    // nothing here raises them.
    void Flip() {}
};

// The initialiser exists for its side effect of registering the types before a benchmark loads a
// scene. The type, field and operation names must match the strings that sceneJson writes, or the
// components can't be bound.
const bool registered = [] {
    reflect<BenchLight>("BenchLight", [](TypeBuilder<BenchLight>& t) {
        t.field("intensity", &BenchLight::intensity)
            .field("colour", &BenchLight::colour)
            .field("flicker", &BenchLight::flicker);
    });
    reflect<BenchMover>("BenchMover", [](TypeBuilder<BenchMover>& t) {
        t.field("target", &BenchMover::target)
            .field("facing", &BenchMover::facing)
            .field("speed", &BenchMover::speed)
            .field("next", &BenchMover::next);
    });
    reflect<BenchSwitch>("BenchSwitch", [](TypeBuilder<BenchSwitch>& t) {
        t.field("light", &BenchSwitch::light)
            .field("click", &BenchSwitch::click)
            .field("onFlip", &BenchSwitch::onFlip);
        t.op("Flip", &BenchSwitch::Flip);
    });
    return true;
}();

// 100 rooms of five objects: the room and four children.
std::string sceneJson() {
    // The counter n runs on across rooms, so the ids o0 to o399 are unique, while the names Thing0
    // to Thing3 repeat in each room.
    std::string out = "{\"objects\": [\n";
    int n = 0;
    for (int room = 0; room < kObjects / 5; ++room) {
        out += cat(room ? ",\n" : "", "{\"name\": \"Room", room, "\", \"id\": \"room", room,
                   "\", \"position\": [", room, ", 0, 0], \"children\": [");
        for (int k = 0; k < 4; ++k, ++n) {
            // Each thing refers to the one seven places on, wrapping at 500 - 100 = 400 things: o0
            // points forward to o7, o393 back to o0 and o399 back to o6. References therefore
            // reach objects that come later in the file as well as earlier ones.
            const int next = (n + 7) % (kObjects - kObjects / 5);
            out += cat(
                k ? ", " : "", "{\"name\": \"Thing", k, "\", \"id\": \"o", n, "\", \"position\": [0, ", k,
                ", 1], \"rotation\": [0, ", k * 30, ", 0], \"components\": [",
                "{\"type\": \"BenchLight\", \"intensity\": 0.8, \"colour\": [1, 0.9, 0.7], \"flicker\": "
                "true}, ",
                "{\"type\": \"BenchMover\", \"target\": [1, 2, 3], \"facing\": [0, 90, 0], \"speed\": 2.5, ",
                "\"next\": \"@o", next, "\"}, ", "{\"type\": \"BenchSwitch\", \"light\": \"@o", next,
                "#BenchLight\", \"click\": \"clip:click\", ", "\"onFlip\": [{\"target\": \"@room", room,
                "\", \"operation\": \"Flip\"}]}]}");
        }
        // A room has just a BenchSwitch, the target of its children's onFlip entries. The scene
        // holds 400 * 3 + 100 = 1300 components.
        out += "], \"components\": [{\"type\": \"BenchSwitch\", \"click\": \"clip:click\"}]}";
    }
    return out + "\n]}\n";
}

// The parts depend on each other: the clip "click" must be in the assets because the scene names
// it, and "rooms" is the name the benchmarks load by.
ContentFiles benchFiles() {
    ContentFiles files;
    files.put("assets.json", R"({"audioClips": [{"name": "click", "length": 0.1}]})");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("build.json", R"({"scenes": ["empty", "rooms"]})");
    files.put("scenes/empty.json", R"({"objects": []})");
    files.put("scenes/rooms.json", sceneJson());
    return files;
}

// Errors are logged but do not stop the run; the content is returned either way.
std::unique_ptr<Content> benchContent() {
    ContentErrors errors;
    auto content = Content::load(benchFiles(), errors);
    if (!errors.empty()) logError(errors.toString());
    return content;
}

void parseScene500(benchmark::State& state) {
    const ContentFiles files = benchFiles();
    for (auto _ : state) {
        ContentErrors errors(1);
        // The description lives inside the loop body, so freeing it is timed along with the parse.
        SceneDesc desc = loadScene(files, "rooms", errors);
        benchmark::DoNotOptimize(desc.objects.data());
        if (!errors.empty()) state.SkipWithError(errors.toString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(parseScene500)->Unit(benchmark::kMillisecond);

void bindScene500(benchmark::State& state) {
    Engine engine;
    engine.setContent(benchContent());
    ContentErrors parseErrors(1);
    // Parsed once, ahead of the loop; each iteration builds a new scene from this same
    // description.
    const SceneDesc desc = loadScene(engine.content().files(), "rooms", parseErrors);
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(engine, "rooms");
        ContentErrors errors(1);
        if (!bindScene(desc, *scene, engine.content().assets(), errors).ok)
            state.SkipWithError(errors.toString().c_str());
        // Tearing the scene down is kept off the clock. The scene goes before the step, so the
        // engine has dropped objects to clear from its lists and they don't grow from one
        // iteration to the next.
        state.PauseTiming();
        scene.reset();
        engine.step(0.02f); // lets the engine compact its lists
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(bindScene500)->Unit(benchmark::kMillisecond);

// From the call to the end of the frame in which the scene became current, the old one torn down.
void loadScene500(benchmark::State& state) {
    Engine engine;
    engine.setContent(benchContent());
    for (auto _ : state) {
        // From the second iteration on, the scene being replaced is the previous copy of "rooms",
        // so its teardown is in the time; the first iteration replaces whatever the engine started
        // with.
        if (!engine.scenes().loadScene("rooms")) state.SkipWithError("load failed");
        engine.step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(loadScene500)->Unit(benchmark::kMillisecond);

// The same in the background: frames run (empty ones here) until the scene is current.
// longest_frame_ms is the hitch a player would see: the frame that builds the objects, or the
// one that swaps the scenes.
void loadSceneAsync500(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine engine;
    engine.setContent(benchContent());
    double longest = 0;
    for (auto _ : state) {
        SceneLoadOperation op = engine.scenes().loadSceneAsync("rooms");
        // Frames run back to back with no wait between them, and their number can differ from one
        // load to the next. Failure is looked at only once the operation reports that it is done.
        while (!op.isDone()) {
            const auto start = Clock::now();
            engine.step(0.02f);
            // The maximum over the frames of all iterations, not a mean: frames of 0.1, 4 and 1 ms
            // leave 4. The call that starts the load is outside this clock, though it is in the
            // benchmark's own time.
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (op.failed()) state.SkipWithError(op.error().c_str());
    }
    state.counters["longest_frame_ms"] = longest;
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(loadSceneAsync500)->Unit(benchmark::kMillisecond);

} // namespace
