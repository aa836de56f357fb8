// The two checkpoint volumes: the first collider in saves the game, once per process.

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "world/check_point_trigger.h"
#include "world/save_items.h"
#include "world/trigger_check_point.h"
#include "world_fixture.h"

namespace gloam::test {
namespace {

struct CheckpointVolume : WorldFixture {
    CheckpointVolume() { buildLevel(); }

    SceneObject& volume(const char* name) { return engine.scene().createObject(name); }
    // The volumes look at nothing of what entered them.
    void enter(Component& volume) {
        SceneObject& visitor = engine.scene().createObject("Visitor");
        volume.onTriggerEnter(reinterpret_cast<Collider&>(visitor));
    }
};

TEST_F(CheckpointVolume, TheFirstVolumeSavesOnceMarksTheSaveAndRemovesItself) {
    SceneObject& first = volume("CheckPoint");
    const ObjectRef firstRef = first.ref();
    auto& trigger = first.addComponent<CheckPoint_trigger>();
    putInSlot(2, 6);
    player->transform().setPosition({1, 2, 3});

    enter(trigger);
    EXPECT_TRUE(SaveItems::FirstCheckTrigger);
    EXPECT_EQ(store.getBool("FirstCheckTrigger"), true);
    EXPECT_EQ(store.getInt("slot_2"), 6);
    ASSERT_TRUE(store.getPose("player"));
    EXPECT_EQ(store.getPose("player")->position, Vec3(1, 2, 3));
    EXPECT_EQ(store.getBool("FirstSave"), false); // its value is never set; only its existence counts
    EXPECT_FALSE(store.has("triggerSave") && *store.getBool("triggerSave"));

    // Entering again before it is gone, or another copy of it, does nothing.
    store.removeAll();
    enter(trigger);
    SceneObject& copy = volume("CheckPointCopy");
    enter(copy.addComponent<CheckPoint_trigger>());
    EXPECT_TRUE(store.entries().empty());

    engine.step(1.0f / 60);
    EXPECT_TRUE(firstRef.expired()) << "the volume should be gone";
    EXPECT_EQ(engine.scene().find("CheckPointCopy"), &copy);
}

TEST_F(CheckpointVolume, TheFirstVolumeWritesTheInMemoryMarkerValue) {
    SaveItems::FirstSave = true;
    SceneObject& first = volume("CheckPoint");
    enter(first.addComponent<CheckPoint_trigger>());
    EXPECT_EQ(store.getBool("FirstSave"), true);
}

TEST_F(CheckpointVolume, LevelThreesVolumeSavesOnceMarksTheSaveTrueAndRemovesItself) {
    SceneObject& v = volume("TriggerSave");
    auto& trigger = v.addComponent<TriggerCheckPoint>();
    trigger.Inst = checkpoint;
    SaveItems::ChurchDoor = true;

    enter(trigger);
    EXPECT_TRUE(SaveItems::triggerSave);
    EXPECT_EQ(store.getBool("triggerSave"), true);
    EXPECT_EQ(store.getBool("ChurchDoor"), true);
    EXPECT_EQ(store.getBool("FirstSave"), true);
    EXPECT_FALSE(SaveItems::FirstCheckTrigger);

    store.removeAll();
    enter(trigger);
    SceneObject& copy = volume("TriggerSaveCopy");
    auto& second = copy.addComponent<TriggerCheckPoint>();
    second.Inst = checkpoint;
    enter(second);
    EXPECT_TRUE(store.entries().empty());

    engine.step(1.0f / 60);
    EXPECT_EQ(engine.scene().find("TriggerSave"), nullptr);
    EXPECT_EQ(engine.scene().find("TriggerSaveCopy"), &copy);
}

} // namespace
} // namespace gloam::test
