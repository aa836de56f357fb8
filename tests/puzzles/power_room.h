/*
 * Builds a whole playable scene from JSON strings and gives tests a fixture to drive it frame by
 * frame. SetUp puts the strings among the content files, loads the room and runs one frame, after
 * which `panel` can be used. Input goes in through the use button and the pointer, and results are
 * read back from scene objects, the lamps' components and the audio log. A lever press is aimed
 * through the main camera, so the panel's camera has to be showing first. Static game state
 * outlives an engine and is therefore reset on both sides of a test.
 */
#pragma once
// A small room with the power switch panel as a level's content places it: the registry and its
// checkpoint, the electric box the action button opens, the puzzle camera, the panel with its
// ten lamps and five levers, the exit button wired to the puzzle views' exit, the text line, and
// the carousel that the solved panel starts. Levers are pressed through the pointer, as a finger
// on the screen would. Frames are 0.02 s.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "inventory/button_main.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_system.h"
#include "puzzles/click_button_object_electric1.h"
#include "puzzles/electric1.h"
#include "support/content_files.h"

namespace gloam::test {

// Fifty frames make one second of game time, so frames(60) is 1.2 s.
inline constexpr float kFrame = 0.02f;

// The position in this list is the scene's index: power_room is at 4, which kRoomScene has to
// match.
inline constexpr const char* kPowerBuildList = R"({ "scenes": ["menu", "level1", "level2", "level3", "power_room"] })";

// The names tie three places together: the room refers to them as clip: and material: values,
// heard() filters the log by clip name, and lampsLit() compares the material names.
inline constexpr const char* kPowerAssets = R"({
  "audioClips": [ { "name": "lamp_tick", "length": 0.1 }, { "name": "switch_click", "length": 0.1 },
                  { "name": "panel_done", "length": 1 }, { "name": "power_voice", "length": 3 } ],
  "materials": [ { "name": "lamp_on", "color": [1, 0.9, 0.4, 1] }, { "name": "lamp_off", "color": [0.1, 0.1, 0.1, 1] } ]
})";

// The key is the panel's TextId, and the completion test compares the screen line with the English
// text word for word.
inline constexpr const char* kPowerTexts = R"({
  "languages": ["en", "ru"],
  "terms": { "power_restored": { "en": "The park has power again.", "ru": "В парке снова есть ток." } }
})";

// "@" refers to an object by its path and "#" picks a component on it, so renaming an object
// breaks both these references and the paths the tests give to find(). Levers stand 0.5 apart with
// boxes 0.3 wide, which leaves a gap of 0.2, so a press at a lever's centre meets one box. The
// carousel's components, its sounds and the background start switched off so that a test can see
// the solved panel turn them on.
inline constexpr const char* kPowerRoom = R"({
  "objects": [
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@Player", "BlakWindows": "@Screen/BlakWindows",
          "Electro": "@ElectricBox", "Button_Exit_electro": "@Screen/ExitElectro",
          "CameraElectro": "@CameraElectro", "UI_Inventar": "@Screen/Inventory", "BarHP": "@Screen/Health" },
        { "type": "CheckPoint" } ] },
    { "name": "Player", "tag": "Player", "position": [0, 1, -6] },
    { "name": "ElectricBox", "position": [0, 1, -5], "components": [
        { "type": "BoxCollider" }, { "type": "Items", "NumDeistvia": 18 } ] },
    // The ray has found the box; held still so that the action button acts on it.
    { "name": "Ray", "components": [ { "type": "RayHero", "enabled": false, "raycastOject": "@ElectricBox" } ] },
    { "name": "Screen", "children": [
        { "name": "BlakWindows", "active": false },
        { "name": "Inventory" },
        { "name": "Health" },
        { "name": "Use", "components": [ { "type": "ButtonMain", "RayHero": "@Ray#RayHero" } ] },
        { "name": "ExitElectro", "active": false, "components": [
            { "type": "ExitButton" },
            { "type": "Button", "onClick": [ { "target": "@Screen/ExitElectro#ExitButton", "operation": "ButtonEndElectro" } ] } ] },
        { "name": "Line", "components": [ { "type": "Text" }, { "type": "AudioSource" }, { "type": "DialogText" } ] } ] },
    { "name": "CameraElectro", "tag": "MainCamera", "active": false, "position": [0, 1, -3], "components": [
        { "type": "Camera" }, { "type": "Animator", "enabled": false } ] },
    { "name": "Panel", "components": [
        { "type": "AudioSource" },
        { "type": "Electric1", "gamePause": false,
          "lightOn_Material": "material:lamp_on", "lightOff_Material": "material:lamp_off",
          "lights": ["@Panel/Lamp0", "@Panel/Lamp1", "@Panel/Lamp2", "@Panel/Lamp3", "@Panel/Lamp4",
                     "@Panel/Lamp5", "@Panel/Lamp6", "@Panel/Lamp7", "@Panel/Lamp8", "@Panel/Lamp9"],
          "tick_sound": "clip:lamp_tick", "button_Sound": "clip:switch_click", "complete_sound": "clip:panel_done",
          "text": "@Screen/Line#DialogText", "TextId": "power_restored", "clip": "clip:power_voice" } ],
      "children": [
        { "name": "Lamp0", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp1", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp2", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp3", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp4", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp5", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp6", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp7", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp8", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lamp9", "components": [ { "type": "Renderer" }, { "type": "Glow" } ] },
        { "name": "Lever0", "position": [-1, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.3, 0.3, 0.3] },
            { "type": "ClickButtonObject_Electric1", "clickIndex": 0, "electric1": "@Panel#Electric1" } ] },
        { "name": "Lever1", "position": [-0.5, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.3, 0.3, 0.3] },
            { "type": "ClickButtonObject_Electric1", "clickIndex": 1, "electric1": "@Panel#Electric1" } ] },
        { "name": "Lever2", "position": [0, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.3, 0.3, 0.3] },
            { "type": "ClickButtonObject_Electric1", "clickIndex": 2, "electric1": "@Panel#Electric1" } ] },
        { "name": "Lever3", "position": [0.5, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.3, 0.3, 0.3] },
            { "type": "ClickButtonObject_Electric1", "clickIndex": 3, "electric1": "@Panel#Electric1" } ] },
        { "name": "Lever4", "position": [1, 1, 0], "components": [ { "type": "BoxCollider", "size": [0.3, 0.3, 0.3] },
            { "type": "ClickButtonObject_Electric1", "clickIndex": 4, "electric1": "@Panel#Electric1" } ] } ] },
    { "name": "Carousel", "components": [
        { "type": "Animation", "enabled": false, "playAutomatically": false }, { "type": "Animator", "enabled": false } ] },
    { "name": "CarouselSounds", "active": false },
    { "name": "Background", "active": false },
    { "name": "Star" },
    { "name": "Reaction", "components": [
        { "type": "GameSample_Electric1", "Karusel": ["@Carousel#Animation"], "Karuselka": "@Carousel#Animator",
          "ZvukiKarusel": "@CarouselSounds", "Star": "@Star", "electric1": "@Panel#Electric1",
          "CameraElectro": "@CameraElectro", "AudioSourseBackground": "@Background" } ] }
  ]
})";

struct PowerRoom : testing::Test {
    static constexpr int kRoomScene = 4;

    Engine engine;
    // Belongs to the loaded scene, not to the fixture; it is null until SetUp has run its first
    // frame.
    Electric1* panel = nullptr;

    void SetUp() override {
        // Flags such as Electric1::Active and Get_Karusel::electrisity are static, so a value left
        // by an earlier test would otherwise reach this one.
        resetAllStatics();
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("build.json", kPowerBuildList);
        files.put("assets.json", kPowerAssets);
        files.put("localization/strings.json", kPowerTexts);
        files.put("scenes/power_room.json", kPowerRoom);
        // A failed ASSERT here ends SetUp, and googletest then skips the test body, so no test
        // runs with a null panel.
        ASSERT_TRUE(useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow(kRoomScene));
        frame(); // everything starts
        panel = find("Panel").getComponent<Electric1>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { resetAllStatics(); }

    // By its path from a root, inactive objects too.
    SceneObject& find(std::string_view path) {
        // Without a slash, find gives npos and substr takes the whole path as the root's name.
        // "Screen/Line" splits into the root "Screen" and the rest "Line", looked up below it.
        const std::string_view root = path.substr(0, path.find('/'));
        SceneObject* o = nullptr;
        for (SceneObject* r : engine.scene().roots())
            if (r->name() == root) o = r;
        if (o && root.size() < path.size()) o = o->transform().find(path.substr(root.size() + 1));
        // Callers must name an object that exists: this check records a failure but does not stop
        // the function from using the pointer.
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    ClickButtonObject_Electric1& lever(int i) {
        return *find("Panel/Lever" + std::to_string(i)).getComponent<ClickButtonObject_Electric1>();
    }

    void frame() { engine.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void runFor(double seconds) {
        // The microsecond taken off absorbs rounding in the summed frame times, which could
        // otherwise cost an extra frame: 0.1 s is 5 frames. If the target has already passed, no
        // frame runs.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) frame();
    }

    // The action button on the electric box, as the player taps it.
    void useElectricBox() {
        find("Screen/Use").getComponent<ButtonMain>()->press();
        frame();
    }
    // A finger put on lever i where the puzzle camera shows it, then lifted; one frame.
    void pressLever(int i) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // lever unpressed.
        Camera* camera = Camera::main(engine.scene());
        ASSERT_NE(camera, nullptr) << "the puzzle camera is not showing";
        const Vec3 p = camera->worldToScreenPoint(find("Panel/Lever" + std::to_string(i)).transform().position());
        engine.pointer().press({p.x, p.y});
        // The frame has to come between press and release, so that it sees the finger down.
        frame();
        engine.pointer().release();
    }
    void pressLevers(const std::vector<int>& levers) {
        for (int i : levers) pressLever(i);
    }

    // Switches whose powers add up to exactly 10, fewest first.
    std::vector<int> solution() const {
        // Tries all 31 non-empty sets of switches, with bit i of the mask standing for switch i.
        // For powers 4, 3, 6, 3, 5, mask 5 takes switches 0 and 2 (4 + 6) and becomes the best;
        // mask 11 (4 + 3 + 3) also makes 10 but has three switches, so it does not replace it.
        // Among equal sizes the lowest mask stays, and the result is empty if no set fits.
        std::vector<int> best;
        for (int mask = 1; mask < (1 << Electric1::kSwitches); ++mask) {
            std::vector<int> set;
            int sum = 0;
            for (int i = 0; i < Electric1::kSwitches; ++i)
                if (mask & (1 << i)) set.push_back(i), sum += panel->buttonPower[static_cast<std::size_t>(i)];
            if (sum == Electric1::kFullLoad && (best.empty() || set.size() < best.size())) best = set;
        }
        return best;
    }

    int lampsLit() {
        int lit = 0;
        for (int i = 0; i < Electric1::kLamps; ++i) {
            SceneObject& lamp = find("Panel/Lamp" + std::to_string(i));
            const bool on = lamp.getComponent<Glow>()->enabled();
            // Glow and material have to agree on every lamp, so each count also checks that the
            // two are switched together.
            EXPECT_EQ(lamp.getComponent<Renderer>()->material->name, on ? "lamp_on" : "lamp_off") << i;
            lit += on;
        }
        return lit;
    }

    // One-shots heard so far on the panel's source, by clip name.
    int heard(std::string_view clip) {
        int n = 0;
        // The log is not cleared between calls, so the count runs from the start of the test and
        // callers compare it with an earlier one. The source check leaves out sounds played
        // elsewhere, such as on the text line.
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == clip && e.source == "Panel") ++n;
        return n;
    }
};

} // namespace gloam::test
