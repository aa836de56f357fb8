#pragma once
// A small game for the runner's tests, in memory: a hall with a screen (a caption, buttons, a
// pause panel), a bell, a camera and a wheel; a yard with a wall, a player and a key; and test
// components standing in for gameplay: a sign that changes texts and saves, a walker that
// moves from the stick, a looker that turns from the look pad, and traces of pointer and keys.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/storage/save_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"
#include "runner/runner.h"
#include "runner/scenario.h"

namespace gloam::test {

// Changes the caption it sits on, opens the pause panel, saves a checkpoint, posts notices.
class RunnerSign : public Component {
  public:
    ObjectRef panel;
    static inline bool doorOpen = false; // a world flag, read by a probe

    void Say(std::string line) {
        if (Text* t = getComponent<Text>()) t->text = std::move(line);
    }
    void Pick() { // a line chosen by the game's random numbers
        if (Text* t = getComponent<Text>()) t->text = cat("Omen ", engine().random().range(0, 1000));
    }
    void TogglePanel() {
        if (SceneObject* p = panel.get()) p->setActive(!p->activeSelf());
    }
    void OpenDoor() {
        doorOpen = true;
        engine().notices().post(notice::kDoorOpened, "Cellar door");
    }
    void Take(std::string item) { engine().notices().post(notice::kItemTaken, item); }
    void Checkpoint() {
        engine().saveStore().batch([](SaveStore& s) {
            s.setBool("Door_1", true);
            s.setInt("LastLevel", 2);
        });
    }
};

// Walks its object on the ground from the stick, at a fixed speed in the direction it faces,
// and remembers where it has been.
class RunnerWalker : public Component {
  public:
    float speed = 3;
    std::vector<Vec3> trail;
    void update() override {
        const Input& in = engine().input();
        const Vec2 stick{in.axis("Horizontal"), in.axis("Vertical")};
        const float dt = engine().time().deltaTime();
        transform().setPosition(transform().position() +
                                (transform().right() * stick.x + transform().forward() * stick.y) *
                                    (speed * dt));
        trail.push_back(transform().position());
    }
};

// Turns its object (yaw) and its first child (pitch) from the look pad, as fast as it is told;
// `invertY` turns the view down for a push up, as some players like.
class RunnerLooker : public Component {
  public:
    float degreesPerSecond = 90;
    bool invertY = false;
    void update() override {
        const Input& in = engine().input();
        const float step = degreesPerSecond * engine().time().deltaTime();
        transform().rotate({0, in.axis("Horizontal2") * step, 0});
        if (SceneObject* head = transform().child(0)) {
            const float up = in.axis("Vertical2") * step * (invertY ? -1.0f : 1.0f);
            head->transform().rotate({-up, 0, 0}); // a positive x turn looks down
        }
    }
};

// Where the pointer went down, dragged and came up over its object.
class RunnerPointerTrace : public Component {
  public:
    struct Event {
        std::string what;
        Vec2 at;
        std::uint64_t frame = 0;
    };
    std::vector<Event> events;
    void note(const char* what, const PointerEvent& e) {
        events.push_back({what, e.position, engine().time().frameCount()});
    }
    void onPointerDown(PointerEvent& e) override { note("down", e); }
    void onPointerDrag(PointerEvent& e) override { note("drag", e); }
    void onPointerUp(PointerEvent& e) override { note("up", e); }
};

// The frames on which Escape went down and up, and the last tilt seen.
class RunnerKeyTrace : public Component {
  public:
    std::vector<std::uint64_t> downs, ups;
    Vec3 tilt;
    void update() override {
        const Input& in = engine().input();
        if (in.keyDown(Key::Escape)) downs.push_back(engine().time().frameCount());
        if (in.keyUp(Key::Escape)) ups.push_back(engine().time().frameCount());
        tilt = in.acceleration();
    }
};

inline ContentFiles runnerFiles() {
    ContentFiles files;
    files.put("assets.json", R"({"audioClips": [{"name": "bell", "length": 1.5}]})");
    files.put("localization/strings.json", R"({"languages": ["en", "ru"], "terms": {}})");
    files.put("build.json", R"({"scenes": ["hall", "yard"]})");
    // A 1280 x 720 canvas at its reference size: one canvas unit is one pixel, centre (640, 360).
    files.put("scenes/hall.json", R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -5], "components": [{"type": "Camera"}]},
        {"name": "Bell", "components": [{"type": "AudioSource", "clip": "clip:bell"}]},
        {"name": "Wheel", "position": [0, 0.6, 0], "components": [{"type": "RunnerPointerTrace"}]},
        {"name": "Keys", "components": [{"type": "RunnerKeyTrace"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Caption", "position": [0, 300, 0], "components": [
                {"type": "UiRect", "size": [600, 40, 0]}, {"type": "Text", "text": "Find the key"},
                {"type": "RunnerSign", "panel": "@Canvas/Pause"}]},
            {"name": "Open", "position": [-300, 0, 0], "components": [
                {"type": "UiRect", "size": [160, 60, 0]}, {"type": "Image"},
                {"type": "Button", "onClick": [
                    {"target": "@Canvas/Caption#RunnerSign", "operation": "Say", "argument": "The door is open"},
                    {"target": "@Canvas/Caption#RunnerSign", "operation": "OpenDoor"},
                    {"target": "@Canvas/Caption#RunnerSign", "operation": "Take", "argument": "Rusty key"}]}],
             "children": [{"name": "Label", "components": [{"type": "Text", "text": "Open"}]}]},
            {"name": "Save", "position": [0, 0, 0], "components": [
                {"type": "UiRect", "size": [160, 60, 0]}, {"type": "Image"},
                {"type": "Button", "onClick": [
                    {"target": "@Canvas/Caption#RunnerSign", "operation": "Checkpoint"},
                    {"target": "@Bell#AudioSource", "operation": "play"}]}]},
            {"name": "Menu", "position": [300, 0, 0], "components": [
                {"type": "UiRect", "size": [160, 60, 0]}, {"type": "Image"}, {"type": "RunnerPointerTrace"},
                {"type": "Button", "onClick": [{"target": "@Canvas/Caption#RunnerSign", "operation": "TogglePanel"}]}]},
            {"name": "Omen", "position": [0, -200, 0], "components": [
                {"type": "UiRect", "size": [160, 60, 0]}, {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "@Canvas/Caption#RunnerSign", "operation": "Pick"}]}]},
            {"name": "Pause", "active": false, "position": [0, 300, 0], "components": [
                {"type": "UiRect", "size": [400, 100, 0]}, {"type": "Panel"}], "children": [
                {"name": "Title", "components": [{"type": "Text", "text": "Paused"}]},
                {"name": "Inner", "components": [{"type": "Panel", "raycastTarget": false}]}]}
        ]}
    ]})");
    // The wall of the navmesh fixture: x = 0, from z = -5 to 5; the player west of it, facing
    // east (+x), the key east of it.
    files.put("scenes/yard.json", R"({"objects": [
        {"name": "Player", "tag": "Player", "position": [-4, 0, 0], "rotation": [0, 90, 0],
         "components": [{"type": "RunnerWalker"}, {"type": "RunnerLooker"}],
         "children": [{"name": "Head", "tag": "MainCamera", "position": [0, 1.6, 0],
                       "components": [{"type": "Camera"}]}]},
        {"name": "Key", "position": [4, 0, 0]},
        {"name": "Lamp", "position": [-8, 4, 6]},
        {"name": "Island", "children": [{"name": "Key", "position": [10, 0, 0]}]}
    ]})");
    return files;
}

inline std::unique_ptr<Content> runnerContent() {
    ContentErrors errors;
    auto content = Content::load(runnerFiles(), errors);
    EXPECT_TRUE(errors.empty()) << errors.toString();
    return content;
}

inline app::Scenario scenarioOf(std::string_view text) {
    app::ScenarioParse parsed = app::parseScenario(text, "test.txt");
    for (const app::ScenarioError& e : parsed.errors)
        ADD_FAILURE() << e.toString();
    return std::move(parsed.scenario);
}

// A runner on the small game (which puts every static back at its start, the test components' too).
struct RunnerFixture : testing::Test {
    std::unique_ptr<app::ScenarioRunner> runner;

    void SetUp() override { fresh(); }
    void fresh(std::uint64_t seed = 1) {
        runner =
            std::make_unique<app::ScenarioRunner>(runnerContent(), nullptr, app::RunnerOptions{seed, 60, {}});
    }
    app::RunResult run(std::string_view text) {
        // The scenario must outlive nothing but the run.
        const app::Scenario scenario = scenarioOf(text);
        return runner->run(scenario);
    }
    Engine& engine() { return runner->engine(); }
    SceneObject* find(std::string_view path) { return engine().scene().find(path); }
    const std::vector<std::string>& lines() { return runner->transcript().lines(); }
};

} // namespace gloam::test
