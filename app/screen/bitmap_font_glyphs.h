#pragma once
// The font's drawings, as text rows (see bitmap_font_glyphs.cpp).

#include <span>

namespace gloam::app::font {

struct GlyphRows {
    char32_t code;
    const char* rows; // up to eight rows of five '#'/'.' pixels, separated by spaces
};

std::span<const GlyphRows> glyphTable();

} // namespace gloam::app::font
