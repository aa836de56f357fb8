#pragma once
// A small puzzle room loaded from content, as a level holds it: the registry with its checkpoint
// and inventory, the puzzle camera (the main camera, at the origin looking along +z) already
// showing the puzzle as the action button leaves it, the instructions with their close button,
// the completion camera, and the puzzle's own objects given by each test. Pointer presses and
// drags go through the engine's pointer system, which picks the grips' colliders.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_system.h"
#include "support/content_files.h"

namespace gloam::test::discs {

inline constexpr float kFrame = 0.02f;

inline constexpr const char* kBuildList = R"({ "scenes": ["menu", "puzzle_room"] })";

inline constexpr const char* kAssets = R"({
  "audioClips": [ { "name": "ring_click", "length": 0.05 }, { "name": "rings_done", "length": 1 },
                  { "name": "wheel_tick", "length": 0.05 } ]
})";

// The room around `puzzle`: a list of scene objects, written after the common ones.
inline std::string puzzleRoom(const std::string& puzzle) {
    return R"({ "objects": [
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@Player", "Inventar": "@Inventory#Inventar",
          "CameraQuest": "@CameraQuest", "ButtonEndPuzzle": "@Screen/ButtonEndPuzzle",
          "PuzzlePaper": "@PuzzlePaper" },
        { "type": "CheckPoint", "s0": "@Inventory/Slot0#Slot", "s1": "@Inventory/Slot1#Slot",
          "s2": "@Inventory/Slot2#Slot", "s3": "@Inventory/Slot3#Slot", "_Inventar": "@Inventory#Inventar" } ] },
    { "name": "Inventory", "components": [
        { "type": "Inventar", "slot": ["@Inventory/Slot0", "@Inventory/Slot1", "@Inventory/Slot2", "@Inventory/Slot3"] } ],
      "children": [ { "name": "Slot0", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot1", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot2", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot3", "components": [ { "type": "Slot" } ] } ] },
    { "name": "Player", "tag": "Player", "active": false, "position": [0, 1, -10] },
    { "name": "PuzzlePaper" },
    { "name": "CameraQuest", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "name": "CameraComplete", "active": false, "components": [ { "type": "Camera" } ] },
    { "name": "Screen", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720, 0] } ],
      "children": [
        { "name": "ButtonEndPuzzle", "components": [
            { "type": "UiRect", "anchorMin": [1, 1, 0], "anchorMax": [1, 1, 0], "pivot": [1, 1, 0], "size": [100, 60, 0] },
            { "type": "Image" } ] },
        { "name": "Instructions", "components": [
            { "type": "UiRect", "anchorMin": [0.5, 0, 0], "anchorMax": [0.5, 0, 0], "pivot": [0.5, 0, 0], "size": [300, 80, 0] },
            { "type": "Image" } ],
          "children": [
            { "name": "Close", "components": [
                { "type": "UiRect", "size": [200, 60, 0] }, { "type": "Image" },
                { "type": "Button", "onClick": [ { "target": "@Puzzle", "operation": "CloseUI" } ] } ] } ] } ] },
)" + puzzle + "\n] }";
}

// The lines logged at `least` or above while it lives.
class LogLines {
  public:
    explicit LogLines(LogLevel least = LogLevel::Debug)
        : previous_(setLogSink([this, least](LogLevel level, std::string_view line) {
              if (level >= least) text += std::string(line) + "\n";
          })) {}
    ~LogLines() { setLogSink(std::move(previous_)); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::string text;

  private:
    LogSink previous_;
};

struct DiscPuzzleRoom : testing::Test {
    Engine engine;

    void load(const std::string& puzzle) {
        resetAllStatics();
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("build.json", kBuildList);
        files.put("assets.json", kAssets);
        files.put("scenes/puzzle_room.json", puzzleRoom(puzzle));
        ASSERT_TRUE(useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow(1));
        engine.step(kFrame); // everything starts
    }
    void TearDown() override { resetAllStatics(); }

    SceneObject& find(std::string_view path) {
        SceneObject* o = nullptr;
        for (const auto& candidate : engine.scene().objects())
            if (candidate->name() == path) o = candidate.get();
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T> T& component(std::string_view name) {
        T* c = find(name).getComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }

    // Where the puzzle camera shows `o`'s centre.
    Vec2 onScreen(const SceneObject& o) {
        const Vec3 p = Camera::main(engine.scene())->worldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
    Vec2 around(const SceneObject& grip, float degrees, float radius = 50) {
        const float r = degrees / 57.29578f;
        return onScreen(grip) + Vec2{radius * std::cos(r), radius * std::sin(r)};
    }

    // A finger pressed beside the grip at `fromDegrees` around its centre and drawn round to
    // `toDegrees` in steps of at most 5 degrees, a frame each; lifted only when asked.
    void drag(const SceneObject& grip, float fromDegrees, float toDegrees, bool lift = true) {
        PointerSystem& pointer = engine.pointer();
        pointer.press(around(grip, fromDegrees));
        engine.step(kFrame);
        const int moves = std::max(1, static_cast<int>(std::ceil(std::fabs(toDegrees - fromDegrees) / 5)));
        for (int i = 1; i <= moves; ++i) {
            pointer.moveTo(around(grip, fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / moves));
            engine.step(kFrame);
        }
        if (lift) {
            pointer.release();
            engine.step(kFrame);
        }
    }
    void tap(std::string_view uiObject) {
        const Vec2 at = ui::screenRect(find(uiObject)).center();
        ASSERT_EQ(engine.pointer().interfaceObjectAt(at), &find(uiObject)) << uiObject << " is not under its centre";
        engine.pointer().tap(at);
        engine.step(kFrame);
    }

    std::vector<AudioLogEntry> oneShots(std::string_view clip) {
        std::vector<AudioLogEntry> out;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == clip) out.push_back(e);
        return out;
    }
    bool shown(std::string_view name) { return find(name).activeSelf(); }
};

} // namespace gloam::test::discs
