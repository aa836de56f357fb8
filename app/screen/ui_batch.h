#pragma once
// Triangles of the screen's overlay in screen pixels (origin bottom left, y up), each vertex with
// a place in the font atlas and a colour: what is drawn is the colour with its alpha times the
// atlas's ink. Plain shapes use the atlas's solid cell.

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace gloam::app {

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

class UiBatch {
public:
    void clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t triangleCount() const { return vertices_.size() / 3; }

    void rect(Rect r, Color c);
    // `uv` as font::cellUv: v runs down from the rectangle's top edge.
    void glyph(Rect r, Rect uv, Color c);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color colour);
    // A quad with a colour per corner, corners in order around it.
    void gradient(const Vec2 (&corners)[4], const Color (&colours)[4]);
    void line(Vec2 a, Vec2 b, float width, Color c);
    void disc(Vec2 centre, float radius, Color c, int segments = 32);

private:
    void vertex(Vec2 p, float u, float v, Color c) { vertices_.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a}); }
    std::vector<UiVertex> vertices_;
};

} // namespace gloam::app
