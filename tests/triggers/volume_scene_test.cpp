// Volumes written in a level file, walked through by the player prefab on the stick, and the
// level started again from the checkpoint at the end of the walk: what the volumes recorded
// keeps them from firing twice.

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/joystick.h"
#include "support/content_files.h"
#include "world/map_gps.h"
#include "world/save_items.h"

namespace gloam {
namespace {

// Runs a small level built from JSON text and checks what its trigger volumes change as the player
// passes through them. The walk goes one way along x, through volumes centred at 55, 59, 63, 67
// and 71, so the effects come in that order and the checkpoint volume fires last. Flags live in
// SaveItems statics, which outlast a scene load, so the second half clears them and loads the
// level again: what is true after that was read back from the store. Time advances only through
// engine.step, 0.02 s a frame.
constexpr float kFrame = 0.02f;

// A strip of level 3 east of its spawn point, where a new game puts the player facing +x: the
// garden gate, a map marker, a lamp, a bucket on a shelf and the checkpoint, one after another.
constexpr const char* kStrip = R"({
  "objects": [
    { "name": "Floor", "position": [62, 0.43, 138], "components": [ { "type": "BoxCollider", "size": [60, 1, 20] } ] },
    { "prefab": "prefabs/player", "id": "player", "position": [0, 0.9, 0] },
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@player", "kalitka": "@Gate", "triggerkalitka": "@GateVolume" },
        { "type": "CheckPoint", "inst": "@INSTRUCTION#Instruktion" },
        { "type": "Instruction_Save_3" } ] },

    { "name": "Gate", "position": [55, 0.93, 141],
      "components": [ { "type": "Animator", "controller": "controller:door", "enabled": false } ] },
    { "name": "GateVolume", "position": [55, 2.4, 138], "components": [
        { "type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true },
        { "type": "TriggerAnimationTrue", "_Animator": "@Gate#Animator", "kalitka": true } ] },

    { "name": "MapVolume", "position": [59, 2.4, 138], "components": [
        { "type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true },
        { "type": "TriggerMap", "num": 2 } ] },

    { "name": "Lamp", "position": [63, 3, 141], "active": false },
    { "name": "LampVolume", "position": [63, 2.4, 138], "components": [
        { "type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true },
        { "type": "setActiveOnEnter", "objectsToSet": ["@Lamp"], "selfDestroy": false } ] },

    { "name": "Bucket", "position": [67, 4, 141], "components": [
        { "type": "BoxCollider", "size": [0.4, 0.4, 0.4] },
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "AudioSource" } ] },
    { "name": "BucketVolume", "position": [67, 2.4, 138], "components": [
        { "type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true },
        { "type": "TriggerBashka", "bashka": "@Bucket#Rigidbody", "Audio": "@Bucket#AudioSource", "clip": "clip:door_locked" } ] },

    { "name": "SaveVolume", "position": [71, 2.4, 138], "components": [
        { "type": "BoxCollider", "size": [2, 3, 4], "isTrigger": true },
        { "type": "TriggerCheckPoint", "Inst": "@INSTRUCTION#CheckPoint" } ] }
  ]
})";

// The engine is a member, so each test gets its own, while the statics are shared by the whole
// process. They are reset both before and after a test so that flags set by one walk do not reach
// the next test.
struct VolumeStrip : testing::Test {
    Engine engine;

    void SetUp() override {
        resetAllStatics();
        // The level text is added to the source content, because the level itself refers to
        // prefabs/player, which it does not define.
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("scenes/volume_strip.json", kStrip);
        ASSERT_TRUE(test::useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow("volume_strip"));
        frames(2);
    }
    void TearDown() override { resetAllStatics(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    SceneObject* player() { return engine.scene().findWithTag("Player"); }
    // Gives the first object of that name which is not destroyed, or null. Null is how the tests
    // see that a volume has removed itself.
    SceneObject* find(std::string_view name) {
        for (const auto& o : engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    // Holds the stick forward until the player is past x.
    void walkPast(float x) {
        // The axis and Joystick::moveBool are set together and released together. The extra frame
        // at the end lets the player run once with the stick released.
        engine.input().setAxis("Vertical", 1);
        Joystick::moveBool = true;
        // The limit of 1000 frames, 20 s of game time, ends the loop when something blocks the
        // player. The caller therefore has to check the position afterwards.
        for (int i = 0; i < 1000 && player()->transform().position().x < x; ++i) frames(1);
        engine.input().setAxis("Vertical", 0);
        Joystick::moveBool = false;
        frames(1);
    }
    // Counts the Play entries for one clip in the null device's log, which tells a sound started
    // once from one started on every frame.
    int played(std::string_view clip) {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }
};

TEST_F(VolumeStrip, ThePlayerWalkingThroughStartsEachVolumeAndTheRestoreRemovesTheOneShots) {
    ASSERT_NEAR(player()->transform().position().x, 50.56f, 1e-3f) << "a new game starts at the spawn point";
    // The last volume is 2 m wide around x 71, so it ends at 72, and stopping past 73 means its
    // middle has been crossed.
    walkPast(73);
    ASSERT_GT(player()->transform().position().x, 73) << "the walk was blocked";

    EXPECT_TRUE(find("Gate")->getComponent<Animator>()->enabled());
    EXPECT_TRUE(SaveItems::triggerkalitka);
    // The gate's volume removes itself after firing, while the map and lamp volumes below must
    // still be there.
    EXPECT_EQ(find("GateVolume"), nullptr);
    EXPECT_EQ(MapGPS::GPS_num, 2);
    ASSERT_NE(find("MapVolume"), nullptr);
    EXPECT_TRUE(find("Lamp")->activeSelf());
    ASSERT_NE(find("LampVolume"), nullptr);
    EXPECT_FALSE(find("Bucket")->getComponent<Rigidbody>()->isKinematic);
    // The bucket starts at y 4 and hangs there while kinematic; being lower now shows that physics
    // has taken it over.
    EXPECT_LT(find("Bucket")->transform().position().y, 4);
    EXPECT_EQ(played("door_locked"), 1);
    EXPECT_TRUE(SaveItems::triggerSave);

    // The game closed and the level started again: the checkpoint's flags come back from the store.
    resetAllStatics();
    // The same engine loads the level again, so the saved keys are still there although the
    // statics have just been cleared.
    ASSERT_TRUE(engine.scenes().loadSceneNow("volume_strip"));
    frames(2);
    EXPECT_TRUE(SaveItems::triggerkalitka);
    EXPECT_EQ(find("GateVolume"), nullptr) << "the gate's volume fired before the checkpoint";
    // The level file has the animator disabled, and with the gate's volume gone at the start
    // nothing switches it on a second time.
    EXPECT_FALSE(find("Gate")->getComponent<Animator>()->enabled());
    EXPECT_NE(find("MapVolume"), nullptr) << "repeatable volumes stay";
    EXPECT_NE(find("BucketVolume"), nullptr) << "no flag records the bucket";
    // The volume begins at x 70, and the player's body touches it before the body's centre gets
    // there, so the saved x may be a little under 70. A fresh start would give about 50.56.
    EXPECT_GT(player()->transform().position().x, 69) << "back where the checkpoint volume was entered";
}

} // namespace
} // namespace gloam
