#pragma once
// The save format of the world state: every key with the field it holds, in the orders a
// checkpoint writes and reads them. A checkpoint save, its load and the new-game clear all walk
// these tables, so the three can never disagree on a key.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace gloam {

class SaveStore;

struct WorldKey {
    enum class Kind { Flag, Pose, Number };
    Kind kind = Kind::Flag;
    std::string_view key;
    bool* flag = nullptr;                // Flag: read and written without a test
    std::optional<Pose>* pose = nullptr; // Pose: only read when present
    std::int32_t* number = nullptr;      // Number: only read when present
};

// The keys in the order a checkpoint writes them; the new game clears in the same order.
std::span<const WorldKey> worldKeysInSaveOrder();
// The same keys in the order a checkpoint reads them.
std::span<const WorldKey* const> worldKeysInLoadOrder();

// The four inventory slots' item ids.
inline constexpr std::array<std::string_view, 4> kSlotKeys = {"slot_0", "slot_1", "slot_2", "slot_3"};

// Keys of the menus, written and read outside the checkpoint.
inline constexpr std::string_view kFirstSaveKey = "FirstSave";
inline constexpr std::string_view kLastLevelKey = "LastLevel";
inline constexpr std::string_view kLevelOpenCountKey = "LevelOpenCount";
inline constexpr std::string_view kNastoikyKey = "Nastoiky";

// Writes every world key: the flags, then the player's pose (when there is a player to take it
// from, which also becomes SaveItems.Player) and the map marker.
void writeWorldState(SaveStore& store, std::optional<Pose> playerPose);
// Reads every world key back. A missing flag reads as false with a warning naming it; a missing
// pose or marker leaves the value in memory. Answers whether a pose was read.
bool readWorldState(SaveStore& store);
// The new game: every flag false in memory and in the store; the pose and the marker deleted
// from the store but kept in memory.
void clearWorldState(SaveStore& store);

// Names the store in messages: its file, or "the save store" for one in memory.
std::string storeName(const SaveStore& store);

} // namespace gloam
