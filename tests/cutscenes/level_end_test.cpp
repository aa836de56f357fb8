// The end of a level: what the store holds for the menu and the next level afterwards.

#include <optional>
#include <ostream>
#include <vector>

#include "menus/chapter_buttons.h"
#include "platform/storage/save_store.h"
#include "script_level.h"
#include "world/map_gps.h"
#include "world/save_items.h"
#include "world/world_keys.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Checks what the level script's CheckPoint operation writes to the save store when a level ends.
// The LevelEnd fixture plays a level up to that point and then records a snapshot at each commit,
// so a test can judge both the final contents and what was already there when the save landed.
// Other tests call CheckPoint directly to try the count of unlocked chapters, the driving level
// and a level whose registry cannot be found.
constexpr int kThisLevel = 2;
constexpr int kNextLevel = 3;

// What the store holds when a save lands: what a crash right after it would leave.
struct Landed {
    // Empty when the key is absent, which is different from a stored 0.
    std::optional<std::int32_t> lastLevel;
    bool player = false;
    bool marker = false;
    std::optional<std::int32_t> firstSlot;
};

struct LevelEnd : testing::Test, ScriptLevel {
    // One entry for each commit after the observer is set, in order.
    std::vector<Landed> saves;

    explicit LevelEnd(int sceneIndex = kStoryLevel) : ScriptLevel(sceneIndex) {}

    // A level played so far: two items in hand, a flag set, the map marker chosen, and a
    // checkpoint saved with the player's pose.
    void playUntilTheEnd() {
        // The order matters here: items and flags are set first, one frame wakes the level, and
        // the checkpoint then saves them all.
        build("EndCamera");
        script->Level = kThisLevel;
        script->NextLevel = kNextLevel;
        putInSlot(0, 5);
        putInSlot(1, 7);
        SaveItems::map_2 = true;
        MapGPS::GPS_num = 2;
        engine.step(kFrame);
        store.setInt(kLastLevelKey, kThisLevel); // as the level's start does
        checkpoint->Save_Progerss();
        // Makes sure that the keys exist now, since finding them gone after the level's end would
        // otherwise prove nothing.
        ASSERT_TRUE(store.has("player"));
        ASSERT_TRUE(store.has("GPS_num"));
        // Set after the checkpoint's own save, so saves holds just the commits made by the level's
        // end. The store is read inside the callback, which captures its state at that commit and
        // not the later one.
        store.setCommitObserver([this](int) {
            saves.push_back({store.getInt(kLastLevelKey), store.has("player"), store.has("GPS_num"),
                             store.getInt(kSlotKeys[0])});
        });
    }
};

// The event sits at the clip's end, 2.0 s, and the checks come at 1.9 s and 2.1 s. Next level,
// cleared pose, cleared marker and emptied slots must all be in the store by then.
TEST_F(LevelEnd, TheClosingCamerasClipLeavesTheNextLevelToResumeWithEmptyHandsAtItsOwnStart) {
    playUntilTheEnd();
    play(2.0f, {event(2.0f, "CheckPoint")});
    runFor(1.9);
    EXPECT_EQ(store.getInt(kLastLevelKey), std::optional<std::int32_t>(kThisLevel)) << "not before the event";

    runFor(0.2);
    EXPECT_EQ(store.getInt(kLastLevelKey), std::optional<std::int32_t>(kNextLevel));
    EXPECT_FALSE(store.has("player"));
    EXPECT_FALSE(store.has("GPS_num"));
    // Slots 0 and 1 held 5 and 7, so their zeros show an actual change. Store and screen are
    // checked apart because they are separate copies.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.getInt(kSlotKeys[i]), std::optional<std::int32_t>(0)) << kSlotKeys[i];
        EXPECT_EQ(slotId(i), 0) << "slot " << i << " on screen";
    }
    EXPECT_EQ(store.getBool("map_2"), std::optional<bool>(true)) << "the story so far is kept";
    // One save, so that a crash never leaves the next level to resume at this level's position
    // or with this level's items.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].lastLevel, std::optional<std::int32_t>(kNextLevel));
    EXPECT_FALSE(saves[0].player);
    EXPECT_FALSE(saves[0].marker);
    EXPECT_EQ(saves[0].firstSlot, std::optional<std::int32_t>(0));
}

// The host is inactive while the rest of the level wakes, so its script wakes later, when the
// camera is switched on. It must still find the checkpoint then, or slot 2 would keep its 9.
TEST_F(LevelEnd, ACameraSwitchedOnAtTheEndFindsTheCheckpointWhenItWakes) {
    build("EndCamera", [&](Scene&) {
        host->setActive(false);
        animation->playAutomatically = true;
    });
    script->NextLevel = kNextLevel;
    putInSlot(2, 9);
    engine.step(kFrame);

    // Built by hand because play() would start the clip at once. Here the clip is set as the
    // default one, and switching the host on starts it through playAutomatically.
    AnimationClipDesc& ending = clips.emplace_back();
    ending.name = "ending";
    ending.length = 1;
    ending.events = {event(1.0f, "CheckPoint")};
    animation->clip = &ending;
    host->setActive(true);
    runFor(1.1);
    EXPECT_EQ(store.getInt(kLastLevelKey), std::optional<std::int32_t>(kNextLevel));
    EXPECT_EQ(store.getInt(kSlotKeys[2]), std::optional<std::int32_t>(0));
    EXPECT_EQ(slotId(2), 0);
}

// The chapter count before the end (in memory, and in the store when it has one) and after one
// and after two ends of the same level.
struct ChapterCase {
    const char* what;
    std::int32_t inMemory;
    // Empty for a store in which the count was never written.
    std::optional<std::int32_t> stored;
    std::int32_t level;
    std::optional<std::int32_t> storedAfterOne;
    std::optional<std::int32_t> storedAfterTwo;
};

void PrintTo(const ChapterCase& c, std::ostream* os) {
    *os << c.what;
}

struct ChapterUnlock : testing::TestWithParam<ChapterCase> {};

// Calls CheckPoint twice on the same level, as when it is played again, and compares the stored
// count after each call.
TEST_P(ChapterUnlock, OneLevelEndUnlocksAtMostOneChapterAndNeverLocksOne) {
    const ChapterCase& c = GetParam();
    ScriptLevel level;
    level.build();
    level.script->Level = c.level;
    level.script->NextLevel = c.level + 1;
    level.engine.step(kFrame);
    // Memory and store are set separately so that a case can make them disagree, as when the menu
    // has not yet read the store.
    Chapter_Buttons::LevelOpenCount = c.inMemory;
    if (c.stored) level.store.setInt(kLevelOpenCountKey, *c.stored);

    level.script->CheckPoint();
    EXPECT_EQ(level.store.getInt(kLevelOpenCountKey), c.storedAfterOne) << c.what;
    // When the key is expected to stay absent there is no stored number to compare with, so the
    // count in memory is checked just in the other cases.
    if (c.storedAfterOne) {
        EXPECT_EQ(Chapter_Buttons::LevelOpenCount, *c.storedAfterOne) << c.what;
    }
    level.script->CheckPoint();
    EXPECT_EQ(level.store.getInt(kLevelOpenCountKey), c.storedAfterTwo) << c.what << ", played again";
}

// A count below the level rises by one at each end, and otherwise it stays. For level 3 with
// nothing stored, 0 becomes 1 and then 2. A stored count wins over the one in memory: with 0 in
// memory and 1 stored, level 3 gives 2 and then 3, while a stored 3 stays 3 at level 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterUnlock,
    testing::Values(
        ChapterCase{"the first level's end opens the second chapter", 0, std::nullopt, 1, 1, 1},
        ChapterCase{"a count one below the level is raised to it, once", 1, 1, 2, 2, 2},
        ChapterCase{"a level far ahead of the count still opens one chapter an end", 0, std::nullopt, 3, 1,
                    2},
        ChapterCase{"a count equal to the level is left alone", 2, 2, 2, 2, 2},
        ChapterCase{"a higher count is never lowered", 4, 4, 2, 4, 4},
        ChapterCase{"an unwritten count that is not below the level is not written", 2, std::nullopt, 2,
                    std::nullopt, std::nullopt},
        ChapterCase{"a count stored in an earlier run, not yet read by the menu, is kept", 0, 3, 2, 3, 3},
        ChapterCase{"a count stored in an earlier run is raised from its stored value", 0, 1, 3, 2, 3}));

// The same play-through in a scene with the driving level's build index, the one thing that
// differs from LevelEnd.
struct DrivingLevelEnd : LevelEnd {
    DrivingLevelEnd() : LevelEnd(kDrivingLevel) {}
};

// The pose and the marker are dropped as in other levels, but the slots keep 5 and 7, both in the
// store and on screen.
TEST_F(DrivingLevelEnd, LeavesTheInventoryAsItWas) {
    playUntilTheEnd();
    script->CheckPoint();
    EXPECT_EQ(store.getInt(kLastLevelKey), std::optional<std::int32_t>(kNextLevel));
    EXPECT_FALSE(store.has("player"));
    EXPECT_FALSE(store.has("GPS_num"));
    EXPECT_EQ(store.getInt(kSlotKeys[0]), std::optional<std::int32_t>(5));
    EXPECT_EQ(store.getInt(kSlotKeys[1]), std::optional<std::int32_t>(7));
    EXPECT_EQ(slotId(0), 5);
    EXPECT_EQ(slotId(1), 7);
    EXPECT_FALSE(script->inst) << "the drive's script takes no checkpoint";
}

// Retagging the registry object before the level wakes keeps the script from finding it. The next
// level is still stored and the pose removed, while slot 0 keeps its 4 and one warning is given.
TEST(LevelEndWithoutRegistry, SavesTheRestAndSaysTheSlotsWereNotEmptied) {
    ScriptLevel level;
    level.build("Camera", [&](Scene&) { level.registryObject->setTag("Untagged"); });
    level.script->NextLevel = kNextLevel;
    level.store.setInt(kSlotKeys[0], 4);
    level.store.setPose("player", Pose{});
    // Created before the waking frame, so the count of one covers warnings from waking as well as
    // from the call.
    Warnings warnings;
    level.engine.step(kFrame);
    level.script->CheckPoint();
    EXPECT_EQ(level.store.getInt(kLastLevelKey), std::optional<std::int32_t>(kNextLevel));
    EXPECT_FALSE(level.store.has("player"));
    EXPECT_EQ(level.store.getInt(kSlotKeys[0]), std::optional<std::int32_t>(4));
    EXPECT_EQ(warnings.count("no CheckPoint"), 1);
}

} // namespace
