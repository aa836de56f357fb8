// The level event script as a level's content places it: its fields set by name in the scene
// file, the events of a state controller's clip naming its operations, and the level loaded by
// its build index, so the script sees the scene index a player's game would.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cutscenes/animation_even_strit_1.h"
#include "inventory/inventar.h"
#include "inventory/slot.h"
#include "menus/chapter_buttons.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/camera_effects.h"
#include "platform/storage/save_store.h"
#include "support/content_files.h"
#include "world/check_point.h"
#include "world/map_gps.h"
#include "world/world_keys.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;

// Only the closing room is ever loaded; the two before it hold its index where a story level has it.
constexpr const char* kBuildList = R"({ "scenes": ["menu", "level1", "closing_room"] })";

// The closing camera's clip: a slam, the lamp goes out, the screen cracks, and the level ends.
constexpr const char* kAssets = R"({
  "audioClips": [ { "name": "door_slam", "length": 1 } ],
  "animations": [
    { "name": "end_camera/closing", "length": 2.5, "loop": false, "tracks": [],
      "events": [ { "time": 0.5, "operation": "AudioEven_1" },
                  { "time": 1.0, "operation": "ObjActive_1TrueFalse", "argument": 0 },
                  { "time": 1.5, "operation": "Broken_Glass_Effect" },
                  { "time": 2.0, "operation": "CheckPoint" } ] }
  ],
  "controllers": [
    { "name": "end_camera", "states": [ { "name": "Closing", "clip": "end_camera/closing" } ] }
  ]
})";

constexpr const char* kClosingRoom = R"({
  "objects": [
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@Player", "Inventar": "@Inventory#Inventar" },
        { "type": "CheckPoint", "s0": "@Inventory/Slot0#Slot", "s1": "@Inventory/Slot1#Slot",
          "s2": "@Inventory/Slot2#Slot", "s3": "@Inventory/Slot3#Slot", "_Inventar": "@Inventory#Inventar" } ] },
    { "name": "Inventory", "components": [
        { "type": "Inventar", "slot": ["@Inventory/Slot0", "@Inventory/Slot1", "@Inventory/Slot2", "@Inventory/Slot3"],
          "_itemsName": ["", "", "", "lamp oil", "", "rope"] } ],
      "children": [ { "name": "Slot0", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot1", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot2", "components": [ { "type": "Slot" } ] },
                    { "name": "Slot3", "components": [ { "type": "Slot" } ] } ] },
    { "name": "Player", "tag": "Player", "position": [4, 1, -2] },
    { "name": "Lamp" },
    { "name": "PlayerCamera", "components": [ { "type": "Camera" }, { "type": "BrokenGlass", "enabled": false } ] },
    { "name": "EndCamera", "components": [
        { "type": "AudioSource" },
        { "type": "Animator", "controller": "controller:end_camera" },
        { "type": "AnimationEvenStrit_1", "_audioClip1": "clip:door_slam", "volume_1": 0.7,
          "ObjectActive_1": "@Lamp", "ObjOneActive": "@PlayerCamera", "Level": 2, "NextLevel": 3 } ] }
  ]
})";

struct AuthoredLevel : testing::Test {
    Engine engine;

    void SetUp() override {
        resetAllStatics();
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("build.json", kBuildList);
        files.put("assets.json", kAssets);
        files.put("scenes/closing_room.json", kClosingRoom);
        ASSERT_TRUE(test::useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow(2));
    }
    void TearDown() override { resetAllStatics(); }

    SceneObject& find(std::string_view name) {
        SceneObject* o = engine.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
};

TEST_F(AuthoredLevel, TheClosingCamerasClipEndsTheLevelInTheStoreTheMenuAndTheNextLevelRead) {
    SaveStore& store = engine.saveStore();
    Inventar& inventar = *find("Inventory").getComponent<Inventar>();
    CheckPoint& checkpoint = *find("INSTRUCTION").getComponent<CheckPoint>();
    SceneObject& lamp = find("Lamp");
    // Played so far: two items in hand, a checkpoint saved on the way with the map marker chosen,
    // and one chapter unlocked in an earlier run.
    inventar.SlotLoadItems(0, 3);
    inventar.SlotLoadItems(1, 5);
    MapGPS::GPS_num = 2;
    checkpoint.Save_Progerss();
    store.setInt(kLevelOpenCountKey, 1);
    ASSERT_TRUE(store.has("player"));
    ASSERT_EQ(store.getInt(kSlotKeys[1]), std::optional<std::int32_t>(5));

    runFor(1.9);
    std::vector<AudioLogEntry> log;
    for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
        if (e.kind == AudioLogEntry::Kind::Play) log.push_back(e);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].clip, "door_slam");
    EXPECT_EQ(log[0].source, "EndCamera");
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_NEAR(log[0].volume, 0.7f, 1e-5f);
    EXPECT_FALSE(lamp.activeSelf()) << "the lamp went out";
    EXPECT_TRUE(find("PlayerCamera").getComponent<BrokenGlass>()->enabled());
    EXPECT_TRUE(store.has("player")) << "the level has not ended yet";

    runFor(0.2);
    EXPECT_EQ(store.getInt(kLastLevelKey), std::optional<std::int32_t>(3));
    EXPECT_EQ(store.getInt(kLevelOpenCountKey), std::optional<std::int32_t>(2));
    EXPECT_EQ(Chapter_Buttons::LevelOpenCount, 2);
    EXPECT_FALSE(store.has("player"));
    EXPECT_FALSE(store.has("GPS_num"));
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i)
        EXPECT_EQ(store.getInt(kSlotKeys[i]), std::optional<std::int32_t>(0)) << kSlotKeys[i];
    for (const char* slot : {"Slot0", "Slot1"})
        EXPECT_EQ(find("Inventory").transform().find(slot)->getComponent<Slot>()->myItams.id, 0) << slot;
}

} // namespace
