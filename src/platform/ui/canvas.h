#pragma once
// The screen interface's layout. A canvas is laid out at a reference resolution and scaled to
// the screen. Under it, an object with a UiRect takes a rectangle of its parent's (anchors,
// pivot, size, and the transform's local position as the offset of the pivot, in canvas units);
// an object without one fills its parent. Children draw over their parent, later siblings over
// earlier ones, and canvases with a higher sort order over lower ones.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace gloam {

class Canvas : public Component {
public:
    Vec3 referenceResolution{1280, 720, 0};
    float matchWidthOrHeight = 0.5f; // 0 follows the screen's width, 1 its height
    std::int32_t sortOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units: the screen divided by the scale.
    Vec2 size() const;
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
    Rect toScreen(Rect canvasRect) const;

    // The outermost enabled canvas at or above the object, or null.
    static Canvas* rootOf(const SceneObject& object);

    void onEnable() override;
    void onDisable() override;
};

class UiRect : public Component {
public:
    Vec3 anchorMin{0.5f, 0.5f, 0}; // fractions of the parent's rectangle
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0}; // fraction of the own rectangle that the position places
    Vec3 size{100, 100, 0};    // added to the span between the anchors
};

namespace ui {
// The object's rectangle in its root canvas's units (the screen's pixels outside any canvas).
Rect layoutRect(const SceneObject& object);
// ... in screen pixels.
Rect screenRect(const SceneObject& object);
// Screen pixels per layout unit for this object.
float scaleFactor(const SceneObject& object);
} // namespace ui

} // namespace gloam
