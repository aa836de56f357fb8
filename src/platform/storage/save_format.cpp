/*
 * Defines the schema's SQL and turns a pose into bytes and text. All conversions share one order
 * of seven floats, and the bytes are put together by shifts, so a blob does not depend on the
 * machine's byte order.
 */
#include "platform/storage/save_format.h"

#include <bit>
#include <charconv>

namespace gloam::save_format {

// Raising kVersion needs one more entry at the end: the array takes its size from it, and a slot
// without an initialiser would be a null pointer.
const std::array<const char*, kVersion> kMigrations = {
    // The value column has no declared type: bools and ints are integers, poses are blobs.
    "CREATE TABLE entries ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL,"
    "  value NOT NULL"
    ") WITHOUT ROWID",
};

namespace {

// Fixes the order for encodePose and poseText; decodePose rebuilds the pose by the same indices.
std::array<float, 7> floatsOf(const Pose& p) {
    return {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w};
}

void appendFloat(std::string& out, float v) {
    char buffer[32];
    // No terminating zero is written, so the end of the text comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

} // namespace

std::array<unsigned char, kPoseBytes> encodePose(const Pose& pose) {
    std::array<unsigned char, kPoseBytes> bytes{};
    const auto floats = floatsOf(pose);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const auto bits = std::bit_cast<std::uint32_t>(floats[i]);
        // Lowest byte first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return bytes;
}

std::optional<Pose> decodePose(std::span<const unsigned char> bytes) {
    // The length is the only check, since any 28 bytes make seven floats.
    if (bytes.size() != kPoseBytes) return std::nullopt;
    std::array<float, 7> f{};
    for (std::size_t i = 0; i < f.size(); ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b)
            bits |= std::uint32_t{bytes[i * 4 + b]} << (8 * b);
        f[i] = std::bit_cast<float>(bits);
    }
    return Pose{{f[0], f[1], f[2]}, {f[3], f[4], f[5], f[6]}};
}

std::string poseText(const Pose& pose) {
    const auto f = floatsOf(pose);
    std::string out = "position (";
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i == 3)
            out += ") rotation (";
        else if (i > 0)
            out += ", ";
        appendFloat(out, f[i]);
    }
    out += ")";
    return out;
}

} // namespace gloam::save_format
