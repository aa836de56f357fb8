// The two checkpoint volumes: the first collider in saves the game, once per process.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "world/check_point_trigger.h"
#include "world/save_items.h"
#include "world/trigger_check_point.h"
#include "world_fixture.h"

namespace gloam::test {
namespace {

// Places trigger volumes in a level, moves the player into them and checks what reaches the store.
// Both kinds of volume raise their own flag in SaveItems, write the FirstSave marker and remove
// themselves. The raised flag also keeps a second copy of the volume from saving, so the tests
// place a copy further along and empty the store before entering it.
constexpr float kFrame = 1.0f / 50; // one physics step a frame

struct CheckpointVolume : WorldFixture {
    CheckpointVolume() {
        buildLevel([](Scene&) {});
        auto& body = player->addComponent<CharacterController>();
        body.radius = 0.4f;
        body.height = 1.8f;
        // Half the height, so the capsule stands with its feet at the player's position.
        body.center = {0, 0.9f, 0};
    }

    // A 2 m box volume standing on the ground at `x`.
    template <class Volume> Volume& volume(const char* name, float x) {
        // Centred at height 1, the box spans 0 to 2 in y, 19 to 21 in z and 1 m to either side of
        // x. Volumes at 0 and 10 are thus far enough apart to be entered one at a time.
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition({x, 1, 20});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        return o.addComponent<Volume>();
    }
    // Puts the player straight at the spot; the step after it lets physics notice the overlap and
    // report the entry.
    void walkInto(float x) {
        player->transform().setPosition({x, 0, 20});
        engine.step(kFrame);
    }
};

TEST_F(CheckpointVolume, TheFirstVolumeSavesOnceMarksTheSaveAndRemovesItself) {
    volume<CheckPoint_trigger>("CheckPoint", 0);
    volume<CheckPoint_trigger>("CheckPointCopy", 10);
    putInSlot(2, 6);
    engine.step(kFrame);
    EXPECT_TRUE(store.entries().empty()); // nobody inside yet

    walkInto(0);
    EXPECT_TRUE(SaveItems::FirstCheckTrigger);
    // The stored flag is already true, so it has to be raised before the save runs.
    EXPECT_EQ(store.getBool("FirstCheckTrigger"), true);
    EXPECT_EQ(store.getInt("slot_2"), 6);
    ASSERT_TRUE(store.getPose("player"));
    EXPECT_EQ(store.getPose("player")->position, Vec3(0, 0, 20));
    EXPECT_EQ(store.getBool("FirstSave"), false); // its value is never set; only its existence counts
    EXPECT_EQ(store.getBool("triggerSave"), false);
    EXPECT_EQ(engine.scene().find("CheckPoint"), nullptr);

    // Another copy of it does nothing.
    store.removeAll();
    // With the store emptied, a second save would leave entries behind. FirstCheckTrigger is still
    // true from the first volume and holds it back.
    walkInto(10);
    engine.step(kFrame);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_NE(engine.scene().find("CheckPointCopy"), nullptr);
}

TEST_F(CheckpointVolume, TheFirstVolumeWritesTheInMemoryMarkerValue) {
    // The marker is copied from memory, so it is stored as true here and as false in the test
    // above.
    SaveItems::FirstSave = true;
    volume<CheckPoint_trigger>("CheckPoint", 0);
    walkInto(0);
    EXPECT_EQ(store.getBool("FirstSave"), true);
}

TEST_F(CheckpointVolume, LevelThreesVolumeSavesOnceMarksTheSaveTrueAndRemovesItself) {
    volume<TriggerCheckPoint>("TriggerSave", 0).Inst = checkpoint;
    volume<TriggerCheckPoint>("TriggerSaveCopy", 10).Inst = checkpoint;
    // A flag unrelated to the volume, to show that the whole state is saved and not just the
    // volume's own flag.
    SaveItems::ChurchDoor = true;

    walkInto(0);
    EXPECT_TRUE(SaveItems::triggerSave);
    EXPECT_EQ(store.getBool("triggerSave"), true);
    EXPECT_EQ(store.getBool("ChurchDoor"), true);
    // Stored as true although the static was not set, unlike the first volume, which copies the
    // static.
    EXPECT_EQ(store.getBool("FirstSave"), true);
    EXPECT_FALSE(SaveItems::FirstCheckTrigger);
    EXPECT_EQ(engine.scene().find("TriggerSave"), nullptr);

    store.removeAll();
    walkInto(10);
    engine.step(kFrame);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_NE(engine.scene().find("TriggerSaveCopy"), nullptr);
}

TEST_F(CheckpointVolume, WithoutItsCheckpointLevelThreesVolumeStillMarksAndGoes) {
    volume<TriggerCheckPoint>("TriggerSave", 0);
    walkInto(0);
    EXPECT_TRUE(SaveItems::triggerSave);
    // No checkpoint is assigned, so the flag is raised in memory but its key is not written. The
    // FirstSave marker does not depend on the checkpoint.
    EXPECT_FALSE(store.has("triggerSave"));
    EXPECT_EQ(store.getBool("FirstSave"), true);
    EXPECT_EQ(engine.scene().find("TriggerSave"), nullptr);
}

} // namespace
} // namespace gloam::test
