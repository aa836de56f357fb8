// Checkpoint save and load, and the new game, seen through the save store's keys.

#include <gmock/gmock.h>

#include <set>

#include "inventory/button_main.h"
#include "menus/chapter_buttons.h"
#include "menus/loading_level.h"
#include "puzzles/get_karusel.h"
#include "world/map_gps.h"
#include "world/pop_up.h"
#include "world/save_items.h"
#include "world_fixture.h"

namespace gloam::test {
namespace {

using ::testing::UnorderedElementsAreArray;

// Checks the round trip between the game's static state and the save store: flags, map marker,
// inventory slots and player pose. Most tests save through the checkpoint, then change memory or
// the store, and load again, so that a value seen afterwards can have come from one side only.
// worldBoolKeys pairs a store key with a pointer to its static, and the loops use it to set and
// check flags without naming them. The new-game tests go through PopUp, which resets the same keys
// but keeps those of the menu.
const Pose kSavedPose{{12.5f, 1.25f, -40}, Quat::euler(0, 135, 0)};

// The level is built in the constructor, so the test bodies start with the player, the checkpoint
// and the slots in place.
struct Checkpoint : WorldFixture {
    Checkpoint() { buildLevel(); }

    // Every third key true, so that both values are seen under many keys.
    static bool spreadValue(std::size_t i) { return i % 3 == 0; }
    // Writes through the pointers into the real statics. Keys 0, 3 and 6 become true and 1, 2, 4
    // and 5 false, so a value stored under a neighbour's key is likely to show up as a mismatch.
    void setSpread() {
        const auto keys = worldBoolKeys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            *keys[i].field = spreadValue(i);
    }
    // Covers just the flags that have a store key. FirstSave, Zombie and triggerDogDead are not
    // among them, and tests that need those set them by hand.
    static void setAllFlags(bool value) {
        for (const BoolKey& k : worldBoolKeys())
            *k.field = value;
    }
    // A set, because the comparison below does not depend on the order in which the store lists
    // its entries.
    std::set<std::string> storedKeys() const {
        std::set<std::string> keys;
        for (const SaveEntry& e : store.entries())
            keys.insert(e.key);
        return keys;
    }
};

TEST_F(Checkpoint, ARoundTripBringsBackEveryFlagStaticSlotAndThePoseFromTheirKeys) {
    const auto keys = worldBoolKeys();
    // An assertion, so a changed number of flags stops the test here, before the index used below
    // for key_scene can point at another flag.
    ASSERT_EQ(keys.size(), 66u);
    setSpread();
    MapGPS::GPS_num = 3;
    // One id is 0, the empty slot, so that an empty slot between filled ones is saved and restored
    // in its place too.
    const int ids[4] = {2, 0, 13, 19};
    for (int i = 0; i < 4; ++i)
        putInSlot(i, ids[i]);
    // The save reads the pose from the player's transform, so the player has to be moved before
    // it.
    player->transform().setPositionAndRotation(kSavedPose.position, kSavedPose.rotation);

    checkpoint->Save_Progerss();

    // The keys themselves, as another version of the game would read them.
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.getBool(keys[i].key), spreadValue(i)) << keys[i].key;
    // The static key_scene1 is stored under the key "key_scene". It has index 7, and 7 % 3 is 1,
    // so the expected value is false; no key may carry the static's own name.
    EXPECT_EQ(store.getBool("key_scene"), spreadValue(7));
    EXPECT_FALSE(store.has("key_scene1"));
    EXPECT_EQ(store.getInt("GPS_num"), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.getInt("slot_" + std::to_string(i)), ids[i]);
    auto pose = store.getPose("player");
    ASSERT_TRUE(pose);
    // The pose has been through the transform, so it is compared with a tolerance. The copy in
    // SaveItems::Player must equal the stored one exactly.
    EXPECT_LT(Vec3::distance(pose->position, kSavedPose.position), 1e-4f);
    EXPECT_LT(Quat::angle(pose->rotation, kSavedPose.rotation), 0.01f);
    ASSERT_TRUE(SaveItems::Player);
    EXPECT_EQ(*SaveItems::Player, *pose);
    // Nothing else: the never-saved flags and the menu keys are not the checkpoint's.
    std::vector<std::string> expected = {"player", "GPS_num", "slot_0", "slot_1", "slot_2", "slot_3"};
    for (const BoolKey& k : keys)
        expected.emplace_back(k.key);
    // The expected keys are the 6 listed by name plus the 66 flags, 72 in all; one key too many
    // fails as surely as one too few.
    EXPECT_THAT(storedKeys(), UnorderedElementsAreArray(expected));

    // A fresh process: memory cleared, the store kept.
    resetAllStatics();
    for (int i = 0; i < 4; ++i)
        putInSlot(i, 0);
    // Created right before the load, so that the lines it gathers belong to the load and not to
    // the setup.
    Warnings warnings;
    checkpoint->Load_Progress();

    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(*keys[i].field, spreadValue(i)) << keys[i].key;
    EXPECT_EQ(MapGPS::GPS_num, 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slotId(i), ids[i]) << "slot " << i;
    // The slot must get the catalogue's item back, not just its number.
    EXPECT_EQ(slots[2]->myItams.name, "item 13");
    ASSERT_TRUE(SaveItems::Player);
    EXPECT_EQ(*SaveItems::Player, *pose);
    EXPECT_TRUE(checkpoint->loadedPlayerPose());
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(Checkpoint, TheNeverSavedFlagsKeepTheirValuesThroughALoad) {
    checkpoint->Save_Progerss();
    // Set after the save, so a load that wrote these flags from the store or reset them to false
    // would be noticed.
    SaveItems::FirstSave = true;
    SaveItems::Zombie = true;
    SaveItems::triggerDogDead = true;
    checkpoint->Load_Progress();
    EXPECT_TRUE(SaveItems::FirstSave);
    EXPECT_TRUE(SaveItems::Zombie);
    EXPECT_TRUE(SaveItems::triggerDogDead);
}

TEST_F(Checkpoint, WithoutPlayerAndMarkerKeysTheLoadKeepsTheValuesInMemory) {
    checkpoint->Save_Progerss();
    store.remove("player");
    store.remove("GPS_num");
    // Values that differ from the ones just saved, so that keeping them can be told from loading
    // them.
    SaveItems::Player = kSavedPose;
    MapGPS::GPS_num = 5;
    checkpoint->Load_Progress();
    EXPECT_EQ(SaveItems::Player, kSavedPose);
    EXPECT_EQ(MapGPS::GPS_num, 5);
    // Tells whether this load read a pose from the store. It is false here even though
    // SaveItems::Player holds one.
    EXPECT_FALSE(checkpoint->loadedPlayerPose());
}

TEST_F(Checkpoint, MissingFlagAndSlotKeysLoadFalseAndEmptyWithOneWarningEach) {
    checkpoint->Save_Progerss();
    store.remove("key_scene");
    store.remove("GetGirl");
    store.remove("slot_1");
    // Memory holds the opposite of the expected result, so false and empty must be written by the
    // load and not merely left over.
    SaveItems::key_scene1 = true;
    ButtonMain::GetGirl = true;
    putInSlot(1, 4);

    Warnings warnings;
    checkpoint->Load_Progress();
    EXPECT_FALSE(SaveItems::key_scene1);
    EXPECT_FALSE(ButtonMain::GetGirl);
    EXPECT_EQ(slotId(1), 0);
    // The other keys are still in the store, so the three removed ones account for every warning.
    EXPECT_EQ(warnings.lines.size(), 3u);
    EXPECT_EQ(warnings.count("\"key_scene\""), 1);
    EXPECT_EQ(warnings.count("\"GetGirl\""), 1);
    EXPECT_EQ(warnings.count("\"slot_1\""), 1);
}

// A store no checkpoint has written to is a new game: everything false and empty, and nothing
// to warn about (only a store holding some keys is missing the others).
TEST_F(Checkpoint, AnEmptyStoreLoadsAllFalseAndEmptyWithoutWarnings) {
    // Starts from true and a filled slot, since with fresh statics a load that did nothing would
    // pass as well.
    setAllFlags(true);
    putInSlot(0, 5);
    Warnings warnings;
    checkpoint->Load_Progress();
    for (const BoolKey& k : worldBoolKeys())
        EXPECT_FALSE(*k.field) << k.key;
    EXPECT_EQ(slotId(0), 0);
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(Checkpoint, ASlotIdOutsideTheCatalogueLoadsAnEmptySlotWithAWarning) {
    checkpoint->Save_Progerss();
    // Valid ids run from 0 to kCatalogueSize - 1, so these are the first id past the end and one
    // below the start.
    const std::pair<const char*, int> bad[] = {{"slot_0", kCatalogueSize}, {"slot_3", -2}};
    for (auto [key, id] : bad)
        store.setInt(key, id);
    // The highest valid id, which must load without adding to the two warnings expected below.
    store.setInt("slot_2", kCatalogueSize - 1);
    putInSlot(0, 7);
    putInSlot(3, 7);
    Warnings warnings;
    checkpoint->Load_Progress();
    EXPECT_EQ(slotId(0), 0);
    EXPECT_EQ(slotId(3), 0);
    EXPECT_EQ(slotId(2), kCatalogueSize - 1);
    EXPECT_EQ(warnings.lines.size(), 2u);
    EXPECT_EQ(warnings.count("\"slot_0\""), 1);
    EXPECT_EQ(warnings.count("\"slot_3\""), 1);
}

TEST_F(Checkpoint, ASaveWithoutARegistryPlayerKeepsTheStoredPose) {
    store.setPose("player", kSavedPose);
    // Without a player there is no pose to write, so the stored one must survive while the flags
    // are saved as usual.
    inst->Player = nullptr;
    checkpoint->Save_Progerss();
    EXPECT_EQ(store.getPose("player"), kSavedPose);
    EXPECT_TRUE(store.has("GetInside"));
}

TEST_F(Checkpoint, InventarClearEmptiesTheSlotsInMemoryOnly) {
    for (int i = 0; i < 4; ++i)
        putInSlot(i, i + 1);
    // Saves the slots before they are cleared. The store must then still hold ids 1 to 4, which
    // shows that clearing does not write.
    checkpoint->Save_Inventr();
    checkpoint->inventarClear();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slotId(i), 0);
        EXPECT_EQ(store.getInt("slot_" + std::to_string(i)), i + 1);
    }
}

TEST_F(Checkpoint, ANewGameClearsEveryFlagAndSlotKeyAndLeavesTheMenuKeys) {
    setAllFlags(true);
    SaveItems::FirstSave = true;
    SaveItems::Zombie = true;
    SaveItems::triggerDogDead = true;
    MapGPS::GPS_num = 2;
    for (int i = 0; i < 4; ++i)
        putInSlot(i, 9);
    player->transform().setPositionAndRotation(kSavedPose.position, kSavedPose.rotation);
    checkpoint->Save_Progerss();
    // Copied now, because the test later checks that the new game leaves this static untouched.
    const Pose savedInMemory = *SaveItems::Player;
    // These four keys are not part of a checkpoint save, so they are put into the store by hand.
    store.setBool("FirstSave", true);
    store.setInt("LastLevel", 3);
    store.setInt("LevelOpenCount", 2);
    store.setInt("Nastoiky", 3);

    SceneObject& menu = engine.scene().createObject("PopUp");
    menu.addComponent<PopUp>().ClearAllSave();

    for (const BoolKey& k : worldBoolKeys()) {
        // The new game writes false under the flag keys instead of removing them, unlike the pose
        // and marker keys, which must be gone.
        EXPECT_EQ(store.getBool(k.key), false) << k.key;
        EXPECT_FALSE(*k.field) << k.key;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.getInt("slot_" + std::to_string(i)), 0);
    EXPECT_FALSE(store.has("player"));
    EXPECT_FALSE(store.has("GPS_num"));
    EXPECT_EQ(store.getBool("FirstSave"), true);
    EXPECT_EQ(store.getInt("LastLevel"), 3);
    EXPECT_EQ(store.getInt("LevelOpenCount"), 2);
    EXPECT_EQ(store.getInt("Nastoiky"), 3);
    // 66 flags, 4 slots and the 4 menu keys make 74 entries; a leftover or a missing key changes
    // the sum.
    EXPECT_EQ(store.entries().size(), 66u + 4u + 4u);
    // Memory the new game leaves alone.
    EXPECT_EQ(SaveItems::Player, savedInMemory);
    EXPECT_EQ(MapGPS::GPS_num, 2);
    EXPECT_TRUE(SaveItems::FirstSave);
    EXPECT_TRUE(SaveItems::Zombie);
    EXPECT_TRUE(SaveItems::triggerDogDead);
    // The slots in the level are not the new game's: only their keys are.
    EXPECT_EQ(slotId(0), 9);
}

TEST_F(Checkpoint, ANewGameFollowedByALoadGivesAllFalseEmptySlotsAndNoWarnings) {
    setAllFlags(true);
    for (int i = 0; i < 4; ++i)
        putInSlot(i, 3);
    SceneObject& menu = engine.scene().createObject("PopUp");
    menu.addComponent<PopUp>().ClearAllSave();
    // Raised again after the new game has cleared them, so that the false values below must come
    // from the stored keys.
    setAllFlags(true);
    Warnings warnings;
    checkpoint->Load_Progress();
    for (const BoolKey& k : worldBoolKeys())
        EXPECT_FALSE(*k.field) << k.key;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slotId(i), 0);
    // The new game left every flag and slot key in place, so the load finds nothing missing,
    // unlike a store with some keys removed.
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(Checkpoint, LoadLevelStartsANewGameAndHandsTheSceneToTheLoadingScreen) {
    SceneObject& panel = engine.scene().createObject("PopUp");
    SceneObject& loading = engine.scene().createObject("Loading");
    SceneObject& music = engine.scene().createObject("Music");
    // Hidden at first, so that being active after LoadLevel is the panel's doing.
    loading.setActive(false);
    auto& popUp = panel.addComponent<PopUp>();
    popUp.LevelNumber = 3;
    popUp.LoadingImage = loading.ref();
    popUp.Sound_Main = music.ref();
    // One raised flag is enough to show that LoadLevel also clears the saved state, in memory and
    // in the store.
    SaveItems::pila = true;

    popUp.LoadLevel();
    EXPECT_EQ(LoadingLevel::LevelNumber, 3);
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_FALSE(music.activeSelf());
    EXPECT_FALSE(SaveItems::pila);
    EXPECT_EQ(store.getBool("pila"), false);
}

TEST_F(Checkpoint, ClearSaveDeletesEverything) {
    checkpoint->Save_Progerss();
    store.setInt("LevelOpenCount", 1);
    // Goes further than the new game: the menu's LevelOpenCount is deleted along with the
    // checkpoint's keys.
    checkpoint->ClearSave();
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(Checkpoint, ASaveJoinsTheBatchAroundItSoACheckpointMomentLandsWhole) {
    {
        // The outer batch is closed without a commit, so what was written inside it is dropped. If
        // the save committed on its own, its keys would be in the store afterwards.
        SaveStore::Batch outer(store);
        checkpoint->Save_Progerss();
    }
    EXPECT_TRUE(store.entries().empty());
}

} // namespace
} // namespace gloam::test
