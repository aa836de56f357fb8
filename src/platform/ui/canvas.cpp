/*
 * Computes interface rectangles from anchors, pivots and transforms, and converts canvas units to
 * screen pixels. layoutRect recurses up to the root canvas, or to the top of the hierarchy, and
 * each level then places itself inside its parent's result. screenRect multiplies that result by
 * the root canvas's scale. These functions cache nothing, so each call follows the current screen
 * size and repeats the walk.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/render/render_service.h"
#include "platform/ui/pointer_system.h"

namespace gloam {

namespace {
const bool canvasRegistered = reflect<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
});
const bool rectRegistered = reflect<UiRect>("UiRect", [](TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("size", &UiRect::size);
});

Vec2 screenOf(const SceneObject& o) {
    return o.scene().engine().render().screenSize();
}
} // namespace

float Canvas::scaleFactor() const {
    // Matching in log space keeps the scale symmetric: twice the width and half the height is 1.
    const Vec2 screen = screenOf(object());
    // A reference axis of zero or less falls back to the screen's own size, which makes its
    // logarithm 0 and avoids dividing by zero.
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : screen.x;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : screen.y;
    const float logW = std::log2(screen.x / refW);
    const float logH = std::log2(screen.y / refH);
    // With a 1280x720 reference on a 2560x720 screen the logarithms are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(mathf::lerp(logW, logH, matchWidthOrHeight));
}

Vec2 Canvas::size() const {
    return screenOf(object()) / scaleFactor();
}

Rect Canvas::toScreen(Rect r) const {
    const float s = scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Canvas* Canvas::rootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // The walk goes on to the top instead of stopping at the first canvas, so an outer enabled
    // canvas replaces an inner one.
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::onEnable() {
    engine().pointer().canvasEnabled(*this);
}
void Canvas::onDisable() {
    engine().pointer().canvasDisabled(*this);
}

namespace ui {

Rect layoutRect(const SceneObject& object) {
    // Only the root canvas ends the recursion here. A nested or disabled canvas is laid out like
    // an ordinary object, by its UiRect or by filling its parent.
    if (Canvas* c = object.getComponent<Canvas>(); c && c->enabled() && Canvas::rootOf(object) == c) {
        const Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    const SceneObject* parent = object.transform().parent();
    Rect outer;
    if (parent) {
        outer = layoutRect(*parent);
    } else {
        const Vec2 s = screenOf(object);
        outer = {0, 0, s.x, s.y};
    }
    const UiRect* r = object.getComponent<UiRect>();
    if (!r) return outer;

    const Transform& t = object.transform();
    const Vec3 offset = t.localPosition();
    const Vec3 scale = t.localScale();
    const Vec2 aMin{outer.x + r->anchorMin.x * outer.width, outer.y + r->anchorMin.y * outer.height};
    const Vec2 aMax{outer.x + r->anchorMax.x * outer.width, outer.y + r->anchorMax.y * outer.height};
    // The scale affects this object's own size, not its offset. Children see it only through the
    // outer rectangle their anchors divide; their own size field is not multiplied by it.
    const Vec2 size{(aMax.x - aMin.x + r->size.x) * scale.x, (aMax.y - aMin.y + r->size.y) * scale.y};
    // With the default UiRect in a 1280x720 parent and no offset, both anchors and the pivot land
    // on (640, 360), and the 100x100 rectangle starts at (590, 310).
    const Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * r->pivot.x + offset.x,
                       aMin.y + (aMax.y - aMin.y) * r->pivot.y + offset.y};
    Rect out{pivotAt.x - size.x * r->pivot.x, pivotAt.y - size.y * r->pivot.y, size.x, size.y};
    // A negative scale mirrors the rectangle; it still covers the same ground.
    if (out.width < 0) out.x += out.width, out.width = -out.width;
    // In that example a vertical scale of -1 gives y 410 and height -100, which become y 310 and
    // height 100.
    if (out.height < 0) out.y += out.height, out.height = -out.height;
    return out;
}

float scaleFactor(const SceneObject& object) {
    const Canvas* c = Canvas::rootOf(object);
    return c ? c->scaleFactor() : 1.0f;
}

Rect screenRect(const SceneObject& object) {
    const Rect r = layoutRect(object);
    const float s = scaleFactor(object);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

} // namespace ui

} // namespace gloam
