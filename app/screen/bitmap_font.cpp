/*
 * Draws the font atlas from text rows and turns UTF-8 strings into textured quads. Layout decodes
 * the text, splits it at newlines, wraps each paragraph by character count and then places the
 * lines. Counting is enough because each character advances by the same width. The atlas painter,
 * the cell lookup and the texture coordinates share one numbering, in which a character's code is
 * its cell, 16 cells to a row; changing it in one place breaks the others.
 */
#include "screen/bitmap_font.h"

#include <cmath>
#include <algorithm>
#include <array>

#include "screen/bitmap_font_glyphs.h"

namespace gloam::app {

namespace font {

std::vector<std::uint8_t> atlasPixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0);
    // Finds the cell's corner, then the pixel in it. 'A' is code 65, so it sits in column 1, row
    // 4, and its corner is at pixel (8, 32).
    auto set = [&](int cell, int x, int y) {
        const int px = (cell % 16) * kCell + x, py = (cell / 16) * kCell + y;
        pixels[static_cast<std::size_t>(py * kAtlasWidth + px)] = 255;
    };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) set(kSolidCell, x, y);
    for (const GlyphRows& g : glyphTable()) {
        // The atlas has only 128 cells; a higher code would be written past its end.
        if (g.code >= 128) continue;
        const int cell = static_cast<int>(g.code);
        int x = 0, y = 0;
        // A space moves to the next row. Rows past the eighth and pixels past the fifth are
        // ignored, so an oversized drawing cannot spill into a neighbouring cell.
        for (const char* p = g.rows; *p && y < kGlyphHeight; ++p) {
            if (*p == ' ') {
                ++y;
                x = 0;
                continue;
            }
            if (*p == '#' && x < kGlyphWidth) set(cell, x, y);
            ++x;
        }
    }
    return pixels;
}

int cellFor(char32_t c) {
    // Built once, at the first call, so that later lookups are a single array read.
    static const auto known = [] {
        std::array<bool, 128> k{};
        for (const GlyphRows& g : glyphTable())
            if (g.code < 128) k[g.code] = true;
        return k;
    }();
    return c < 128 && known[c] ? static_cast<int>(c) : kUnknownCell;
}

Rect cellUv(int cell) {
    const int c = cell < 0 || cell > 127 ? kUnknownCell : cell;
    const float x = static_cast<float>((c % 16) * kCell), y = static_cast<float>((c / 16) * kCell);
    // Covers the 5×8 glyph and not the whole 8×8 cell, leaving out the blank columns at its right.
    // For 'A' that is x 8/128, y 32/64, width 5/128, height 8/64.
    return {x / kAtlasWidth, y / kAtlasHeight, static_cast<float>(kGlyphWidth) / kAtlasWidth,
            static_cast<float>(kGlyphHeight) / kAtlasHeight};
}

float pixelSize(float fontSizeOnScreen) {
    // A line is ten font pixels; nine keeps the capitals near the size asked for.
    return std::max(1.0f, std::round(fontSizeOnScreen / 9.0f));
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for one, two or three
        // continuation bytes. C3 A9 starts with 3, then 3 << 6 | 0x29 gives 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3f >> extra);
        std::size_t j = i + 1;
        for (int k = 0; k < extra; ++k, ++j) {
            // A missing or wrong continuation byte ends the sequence early. Only its lead byte is
            // consumed, so C3 41 gives U+FFFD and then 'A'.
            if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xc0) != 0x80) {
                c = 0xfffd;
                break;
            }
            c = c << 6 | (static_cast<unsigned char>(text[j]) & 0x3f);
        }
        out.push_back(c);
        i = c == 0xfffd && extra > 0 ? i + 1 : j;
    }
    return out;
}

} // namespace font

namespace {

using Line = std::vector<char32_t>;

// Greedy wrapping at spaces; words longer than a line are cut.
void wrapParagraph(const Line& text, std::size_t perLine, std::vector<Line>& lines) {
    // `line` is the output line still being filled and `word` the characters since the last blank.
    // An empty word is ignored, so runs of blanks collapse to one space and leading blanks vanish.
    Line line, word;
    auto placeWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining space. At 10 per line, "hello" and "world" need 11 and are put on
        // separate lines.
        if (!line.empty() && line.size() + 1 + word.size() <= perLine) {
            line.push_back(U' ');
            line.insert(line.end(), word.begin(), word.end());
        } else {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            std::size_t at = 0;
            // At 4 per line, "abcdefghij" gives "abcd" and "efgh", and "ij" stays open for the
            // next word. perLine must be at least 1, or this loop would not advance.
            while (word.size() - at > perLine) {
                lines.emplace_back(word.begin() + static_cast<std::ptrdiff_t>(at),
                                   word.begin() + static_cast<std::ptrdiff_t>(at + perLine));
                at += perLine;
            }
            line.assign(word.begin() + static_cast<std::ptrdiff_t>(at), word.end());
        }
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t')
            placeWord();
        else
            word.push_back(c);
    }
    placeWord();
    // Pushed even when empty, so a blank paragraph keeps its line and the caller always has at
    // least one line.
    lines.push_back(std::move(line));
}

} // namespace

void layoutText(std::string_view utf8, Rect box, float fontSizeOnScreen, TextAnchor anchor,
                std::vector<GlyphQuad>& out) {
    if (utf8.empty()) return;
    const float ps = font::pixelSize(fontSizeOnScreen);
    const float advance = font::kAdvance * ps, lineHeight = font::kLineHeight * ps;
    // The last character needs no gap after it, hence the added ps. With ps 2 and a box 58 wide,
    // 60 / 12 fits 5 characters, where 58 / 12 would give only 4.
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, std::floor((box.width + ps) / advance)));

    std::vector<Line> lines;
    Line paragraph;
    for (char32_t c : font::decodeUtf8(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            wrapParagraph(paragraph, perLine, lines);
            paragraph.clear();
        } else
            paragraph.push_back(c);
    }
    wrapParagraph(paragraph, perLine, lines);

    // Relies on TextAnchor listing its nine values row by row, three to a row.
    const int column = static_cast<int>(anchor) % 3; // left, centre, right
    const int row = static_cast<int>(anchor) / 3;    // upper, middle, lower
    const float block = static_cast<float>(lines.size() - 1) * lineHeight + font::kCapHeight * ps;
    const float boxTop = box.y + box.height;
    // y grows upwards. For the lower row the last baseline stands one font pixel above the box's
    // bottom, which leaves room for the descender row.
    float top = row == 0 ? boxTop : row == 1 ? box.y + box.height * 0.5f + block * 0.5f : box.y + block + ps;
    // Whole-pixel origins, with the whole pixel size, keep each font pixel aligned to the screen's
    // pixels.
    top = std::floor(top);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float width = static_cast<float>(line.size()) * advance - ps;
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - width) * 0.5f : box.x + box.width - width;
        x = std::floor(x);
        const float lineTop = top - static_cast<float>(i) * lineHeight;
        for (std::size_t j = 0; j < line.size(); ++j) {
            // A space draws nothing, but its index still moves the following characters along.
            if (line[j] == U' ') continue;
            const int cell = font::cellFor(line[j]);
            out.push_back({{x + static_cast<float>(j) * advance, lineTop - font::kGlyphHeight * ps,
                            font::kGlyphWidth * ps, font::kGlyphHeight * ps},
                           font::cellUv(cell)});
        }
    }
}

} // namespace gloam::app
