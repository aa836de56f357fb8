/*
 * Builds a table of usage codes and keys at compile time and offers it whole or through a linear
 * search by code.
 */
#include "screen/key_codes.h"

#include <array>

namespace gloam::app {

namespace {

// The size must match the entries written: 26 letters, 10 digits and 13 others make 49. One too
// many fails to compile, while one too few leaves a zeroed entry at the end.
constexpr std::array<KeyUsage, 49> makeTable() {
    std::array<KeyUsage, 49> t{};
    std::size_t n = 0;
    // Letters run from 0x04 (A) to 0x1d (Z), digits from 0x1e (1) to 0x26 (9), then 0x27 (0).
    for (int i = 0; i < 26; ++i) t[n++] = {0x04 + i, static_cast<Key>(static_cast<int>(Key::A) + i)};
    // 1 maps to 0x1e and 9 to 0x26. This and the letter loop need Key to number its digits and
    // letters consecutively.
    for (int i = 1; i <= 9; ++i) t[n++] = {0x1e + i - 1, static_cast<Key>(static_cast<int>(Key::Alpha0) + i)};
    t[n++] = {0x27, Key::Alpha0};
    t[n++] = {0x28, Key::Return};
    t[n++] = {0x29, Key::Escape};
    t[n++] = {0x2a, Key::Backspace};
    t[n++] = {0x2b, Key::Tab};
    t[n++] = {0x2c, Key::Space};
    t[n++] = {0x4f, Key::RightArrow};
    t[n++] = {0x50, Key::LeftArrow};
    t[n++] = {0x51, Key::DownArrow};
    t[n++] = {0x52, Key::UpArrow};
    t[n++] = {0xe0, Key::LeftControl};
    t[n++] = {0xe1, Key::LeftShift};
    t[n++] = {0xe2, Key::LeftAlt};
    t[n++] = {0xe5, Key::RightShift};
    return t;
}

constexpr auto kTable = makeTable();

} // namespace

std::span<const KeyUsage> keyUsages() {
    return kTable;
}

Key keyForUsage(int usage) {
    for (const KeyUsage& k : kTable)
        if (k.usage == usage) return k.key;
    return Key::None;
}

} // namespace gloam::app
