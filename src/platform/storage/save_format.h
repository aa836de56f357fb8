#pragma once
// What a save file holds: its marks, its schema by version, and how each value type is stored.

#include "platform/core/math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gloam::save_format {

// PRAGMA application_id of every gloam save: "GLOM".
inline constexpr std::int32_t kApplicationId = 0x474C4F4D;

// PRAGMA user_version of the files this build writes. Migration i takes a file from version i to
// i + 1; version 0 is an empty file.
inline constexpr int kVersion = 1;
extern const std::array<const char*, kVersion> kMigrations;

// The type column: the name of the value's type, as `gloam save show` prints it.
inline constexpr std::string_view kBool = "bool";
inline constexpr std::string_view kInt = "int";
inline constexpr std::string_view kPose = "pose";

// A pose is a blob of its seven floats (position x y z, rotation x y z w) as little-endian IEEE
// bits, so that it reads back bit for bit, NaN and negative zero included.
inline constexpr std::size_t kPoseBytes = 7 * 4;
std::array<unsigned char, kPoseBytes> encodePose(const Pose& pose);
std::optional<Pose> decodePose(std::span<const unsigned char> bytes);

// "position (1, 2.5, 0) rotation (0, 0, 0, 1)": the shortest text that reads back as the same floats.
std::string poseText(const Pose& pose);

} // namespace gloam::save_format
