#pragma once
// The interface's built-in font: 5×8 pixel glyphs for printable ASCII (row 7 holds descenders),
// drawn from one small atlas. Other characters (Cyrillic included) show as a hollow box. Cell 0 of
// the atlas is solid, so that plain rectangles draw from the same texture as text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace gloam::app {

namespace font {
inline constexpr int kGlyphWidth = 5, kGlyphHeight = 8;
inline constexpr int kAdvance = 6;     // font pixels from one character to the next
inline constexpr int kLineHeight = 10; // font pixels from one line to the next
inline constexpr int kCapHeight = 7;   // rows 0-6 stand on the baseline
inline constexpr int kCell = 8;        // atlas cells are 8×8 pixels, 16 to a row, one per code 0-127
inline constexpr int kAtlasWidth = 16 * kCell, kAtlasHeight = 8 * kCell;
inline constexpr int kSolidCell = 0;
inline constexpr int kUnknownCell = 127;

// One byte per pixel (255 ink, 0 none), the top row first.
std::vector<std::uint8_t> atlasPixels();
// The atlas cell for a code point.
int cellFor(char32_t codePoint);
// The cell's glyph in texture coordinates, v from the atlas's top row down.
Rect cellUv(int cell);
// Screen pixels per font pixel for a font size in screen pixels: whole, so strokes stay even.
float pixelSize(float fontSizeOnScreen);
// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
} // namespace font

struct GlyphQuad {
    Rect screen; // pixels, origin bottom left
    Rect uv;     // as cellUv
};

// Lays text out in a box as an interface text does: lines broken at '\n' and wrapped at spaces
// (a word longer than the line is cut), each line aligned by `anchor`. Text may run past the box's
// bottom; nothing is cut. Appends one quad per visible glyph.
void layoutText(std::string_view utf8, Rect box, float fontSizeOnScreen, TextAnchor anchor,
                std::vector<GlyphQuad>& out);

} // namespace gloam::app
