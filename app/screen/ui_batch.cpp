/*
 * Builds the vertex list for the overlay: every shape ends as plain triangles, three vertices each
 * with no sharing. Solid shapes all take their texture place from the middle of the solid cell, so
 * text and shapes can go out in one draw with one atlas.
 */
#include "screen/ui_batch.h"

#include <cmath>

#include "screen/bitmap_font.h"

namespace gloam::app {

namespace {
// The middle of the solid cell: every texel around it is ink.
Vec2 solidUv() {
    const Rect uv = font::cellUv(font::kSolidCell);
    return uv.center();
}
} // namespace

void UiBatch::triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    if (colour.a <= 0) return;
    const Vec2 s = solidUv();
    vertex(a, s.x, s.y, colour);
    vertex(b, s.x, s.y, colour);
    vertex(c, s.x, s.y, colour);
}

void UiBatch::rect(Rect r, Color c) {
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const Vec2 a = r.min(), b{r.x + r.width, r.y}, d{r.x, r.y + r.height}, e = r.max();
    // Both halves run counter-clockwise and share the diagonal from bottom left to top right.
    triangle(a, b, e, c);
    triangle(a, e, d, c);
}

void UiBatch::glyph(Rect r, Rect uv, Color c) {
    if (c.a <= 0) return;
    const float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    const Vec2 bl = r.min(), br{r.x + r.width, r.y}, tl{r.x, r.y + r.height}, tr = r.max();
    // v grows downwards in the atlas while y grows upwards on screen, so the bottom corners take
    // the larger v.
    vertex(bl, u0, vBottom, c);
    vertex(br, u1, vBottom, c);
    vertex(tr, u1, vTop, c);
    vertex(bl, u0, vBottom, c);
    vertex(tr, u1, vTop, c);
    vertex(tl, u0, vTop, c);
}

void UiBatch::gradient(const Vec2 (&p)[4], const Color (&c)[4]) {
    const Vec2 s = solidUv();
    // Transparent corners are kept, since a fade needs them.
    for (int i : {0, 1, 2, 0, 2, 3}) vertex(p[i], s.x, s.y, c[i]);
}

void UiBatch::line(Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 d = b - a;
    const float len = d.magnitude();
    // Too short to have a direction; this also guards the division below.
    if (len < 1e-4f) return;
    // A perpendicular of half the width: from (0,0) to (3,4) with width 2 it is (-0.8, 0.6).
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    triangle(a - n, b - n, b + n, c);
    triangle(a - n, b + n, a + n, c);
}

void UiBatch::disc(Vec2 centre, float radius, Color c, int segments) {
    if (radius <= 0) return;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        triangle(centre, centre + Vec2{std::cos(a0), std::sin(a0)} * radius,
                 centre + Vec2{std::cos(a1), std::sin(a1)} * radius, c);
    }
}

} // namespace gloam::app
