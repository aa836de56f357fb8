/*
 * Turns the interface tree and the main camera's image effects into triangles appended to a
 * UiBatch. buildScreenInterface sends each outermost enabled canvas through InterfaceWalk, which
 * emits an object's own components before its children and sets open drop-down lists aside until
 * that canvas is finished. addCameraEffects appends screen-wide shapes, so it belongs after the
 * interface if the effects are to lie on top. Vertices carry no depth, so the order of calls is
 * the layering. Nothing here clears the batch; that is left to the caller.
 */
#include "screen/screen_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effects.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/selectable.h"
#include "screen/bitmap_font.h"

namespace gloam::app {

namespace {

constexpr Color kPlainControl{0.78f, 0.78f, 0.78f, 0.9f};
constexpr float kDefaultFontSize = 14;

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Only the presence of a graphic is tested, not whether it is enabled. A null object counts as
// having none.
bool hasGraphic(const SceneObject* o) {
    return o && o->getComponent<UiGraphic>() != nullptr;
}

void text(UiBatch& batch, std::string_view s, Rect box, float fontSize, TextAnchor anchor, Color colour) {
    // Kept between calls so that its storage is reused; it must be emptied first or the previous
    // text would be drawn again.
    static thread_local std::vector<GlyphQuad> glyphs;
    glyphs.clear();
    layoutText(s, box, fontSize, anchor, glyphs);
    for (const GlyphQuad& g : glyphs) batch.glyph(g.screen, g.uv, colour);
}

// A wedge of the rectangle, clockwise from the bottom of its centre.
void radialFill(UiBatch& batch, Rect r, float amount, Color colour) {
    const float f = mathf::clamp01(amount);
    if (f <= 0) return;
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Finds where a ray from the centre leaves the rectangle: tx and ty are the distances to the
    // vertical and horizontal sides, and the nearer one wins. A ray parallel to a pair of sides
    // gets 1e9 instead of a division by zero, so the other pair decides.
    auto edge = [&](float angle) { // angle 0 points down, growing clockwise
        const Vec2 d{-std::sin(angle), -std::cos(angle)};
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    // A full turn takes 96 slices, 3.75 degrees each, and smaller fills take proportionally fewer:
    // 0.25 gives 24, 0.3 gives 29 (28.8 rounded up). The wedge still ends exactly at f, because
    // the slices divide f itself.
    const int steps = std::max(1, static_cast<int>(std::ceil(f * 96)));
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * f * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = 2 * kPi * f * static_cast<float>(i + 1) / static_cast<float>(steps);
        batch.triangle(c, edge(a0), edge(a1), colour);
    }
}

void drawImage(UiBatch& batch, const Image& image) {
    Color colour = image.drawColor();
    // The sprite contributes only its colour, multiplied channel by channel, alpha included.
    if (image.sprite) colour = times(colour, image.sprite->color);
    if (image.imageType == ImageType::Filled && image.fillMethod == FillMethod::Radial360)
        radialFill(batch, image.screenRect(), image.fillAmount, colour);
    else
        batch.rect(image.filledRect(), colour);
}

void drawList(UiBatch& batch, const Dropdown& list) {
    const Rect all = list.listRect();
    batch.rect(all, {0.96f, 0.96f, 0.96f, 1});
    const std::size_t n = list.options.size();
    // Leaves the empty background standing and avoids dividing the height by zero below.
    if (n == 0) return;
    const float row = all.height / static_cast<float>(n);
    const Text* caption = list.captionText.get();
    // Rows borrow the caption's font size so the open list matches the closed control; without a
    // caption it is 14, scaled like the rest of the canvas.
    const float size = (caption ? static_cast<float>(caption->fontSize) : kDefaultFontSize) * ui::scaleFactor(list.object());
    for (std::size_t i = 0; i < n; ++i) {
        // y grows upwards, so option 0 takes the top row. With y 100, height 90 and three options,
        // the rows start at y 160, 130 and 100.
        const Rect r{all.x, all.y + all.height - row * static_cast<float>(i + 1), all.width, row};
        if (static_cast<std::int32_t>(i) == list.value) batch.rect(r, {0.78f, 0.84f, 0.95f, 1});
        // Half a font size of padding on the left and as much on the right, hence the width less
        // one whole size.
        text(batch, list.options[i], {r.x + size * 0.5f, r.y, r.width - size, r.height}, size, TextAnchor::MiddleLeft,
             {0.1f, 0.1f, 0.1f, 1});
    }
}

// The ring goes in before the knob so that the knob covers it. The smaller side sets the diameter,
// which keeps the disc inside a rectangle that is not square.
void drawJoystickParts(UiBatch& batch, const Joystick& stick) {
    const SceneObject* base = stick.base.get();
    const SceneObject* knob = stick.stick.get();
    if (base && base->activeInHierarchy() && !hasGraphic(base)) {
        const Rect r = ui::screenRect(*base);
        batch.disc(r.center(), std::min(r.width, r.height) * 0.5f, {1, 1, 1, 0.18f});
    }
    if (knob && knob->activeInHierarchy() && !hasGraphic(knob)) {
        const Rect r = ui::screenRect(*knob);
        batch.disc(r.center(), std::min(r.width, r.height) * 0.5f, {1, 1, 1, 0.45f});
    }
}

// Depth-first drawing of one canvas tree. openLists collects during the walk and is drawn by the
// caller afterwards; drawing a list on the spot would let later siblings paint over it.
struct InterfaceWalk {
    UiBatch& batch;
    std::vector<const Dropdown*> openLists;

    void object(const SceneObject& o) {
        // Returning here skips the whole subtree, not just this object.
        if (!o.activeInHierarchy()) return;
        for (const auto& owned : o.components()) {
            const Component* c = owned.get();
            if (c->destroyed() || !c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c))
                drawImage(batch, *image);
            else if (const auto* panel = dynamic_cast<const Panel*>(c))
                batch.rect(panel->screenRect(),
                           panel->sprite ? times(panel->drawColor(), panel->sprite->color) : panel->drawColor());
            else if (const auto* label = dynamic_cast<const Text*>(c))
                text(batch, label->text, label->screenRect(),
                     static_cast<float>(label->fontSize) * ui::scaleFactor(o), label->alignment, label->drawColor());
            else if (const auto* joystick = dynamic_cast<const Joystick*>(c))
                drawJoystickParts(batch, *joystick);
            // Separate from the chain above, so a component already handled there is still checked
            // for being a control. The plain rectangle is tinted by the control's state colour, so
            // a change of state shows even without a graphic.
            if (const auto* control = dynamic_cast<const Selectable*>(c)) {
                if (!control->graphic()) batch.rect(ui::screenRect(o), times(kPlainControl, control->stateColor()));
                if (const auto* list = dynamic_cast<const Dropdown*>(c); list && list->expanded())
                    openLists.push_back(list);
            }
        }
        for (const SceneObject* child : o.transform().children()) object(*child);
    }
};

// A small deterministic generator, so that a frame's grain is the same on every run.
struct Dice {
    std::uint32_t state;
    float next() {
        // Unsigned overflow wraps, which is the modulus of this generator. The low 8 bits, the
        // least random ones, are dropped; the remaining 24 fit a float exactly, so the result is
        // at least 0 and strictly below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

void blood(UiBatch& batch, Vec2 screen, float amount) {
    if (amount <= 0) return;
    const Color dark{0.45f, 0.0f, 0.0f, 0.3f * amount};
    batch.rect({0, 0, screen.x, screen.y}, dark);
    // Thick at the edges, fading towards the middle; thicker the more blood there is.
    const float inset = std::min(screen.x, screen.y) * (0.12f + 0.2f * amount);
    // The inner colour is the same red with zero alpha, so only the opacity fades and the hue
    // stays put.
    const Color edge{0.55f, 0.0f, 0.0f, 0.85f * amount}, none{0.55f, 0.0f, 0.0f, 0};
    const Vec2 o[4] = {{0, 0}, {screen.x, 0}, screen, {0, screen.y}};
    const Vec2 in[4] = {{inset, inset}, {screen.x - inset, inset}, {screen.x - inset, screen.y - inset},
                        {inset, screen.y - inset}};
    // Four trapezoids, each between one screen edge and the matching inner edge; the modulo joins
    // the last corner to the first.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        batch.gradient({o[i], o[j], in[j], in[i]}, {edge, edge, none, none});
    }
}

void filmNoise(UiBatch& batch, Vec2 screen, const FilmNoise& noise, std::uint64_t frame) {
    // The seed depends on the frame number alone. Grain and scratches draw from one sequence, so
    // adding or removing a next() call moves everything that follows it.
    Dice dice{static_cast<std::uint32_t>(frame * 2654435761u + 17)};
    const int grains = static_cast<int>(mathf::clamp01(noise.grainIntensity) * 900);
    for (int i = 0; i < grains; ++i) {
        const float grey = dice.next();
        // Braced initialisers are evaluated left to right, so x takes the earlier number and y the
        // later one on any compiler.
        batch.rect({dice.next() * screen.x, dice.next() * screen.y, 2, 2}, {grey, grey, grey, 0.25f});
    }
    // Rounded, not cut off: 0.5 gives 2 scratches and 0.1 gives none. Each runs the full height
    // and leans at most 6 pixels either way.
    const int scratches = static_cast<int>(std::round(mathf::clamp01(noise.scratchIntensity) * 3));
    for (int i = 0; i < scratches; ++i) {
        const float x = dice.next() * screen.x;
        batch.line({x, 0}, {x + (dice.next() - 0.5f) * 12, screen.y}, 1, {0.9f, 0.9f, 0.85f, 0.25f});
    }
}

void brokenGlass(UiBatch& batch, Vec2 screen, float intensity) {
    const float k = mathf::clamp01(intensity);
    if (k <= 0) return;
    Dice dice{0x9e3779b9u}; // the same cracks every frame
    const Vec2 hit{screen.x * 0.62f, screen.y * 0.56f};
    const float reach = std::max(screen.x, screen.y);
    const Color crack{0.92f, 0.95f, 1.0f, 0.55f * k};
    const int rays = 11;
    for (int i = 0; i < rays; ++i) {
        // Rays start 1/11 of a turn apart, about 33 degrees, and shift by at most 0.6 of that gap,
        // so they begin in order without looking regular.
        float angle = 2 * kPi * (static_cast<float>(i) + dice.next() * 0.6f) / static_cast<float>(rays);
        Vec2 at = hit;
        // Between a quarter and three quarters of the longer screen side, walked in five equal
        // pieces.
        const float length = reach * (0.25f + 0.5f * dice.next());
        for (int s = 0; s < 5; ++s) { // each crack bends a little at every step
            angle += (dice.next() - 0.5f) * 0.5f;
            const Vec2 next = at + Vec2{std::cos(angle), std::sin(angle)} * (length / 5);
            batch.line(at, next, 1.5f, crack);
            at = next;
        }
    }
    for (float r : {0.04f, 0.09f}) { // rings around the point of impact
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            // About three chords in ten are left out to break the ring. The number is drawn before
            // the test, so the pattern is the same whatever the intensity, which changes only the
            // alpha.
            if (dice.next() < 0.3f) continue;
            const float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
            batch.line(hit + Vec2{std::cos(a0), std::sin(a0)} * (reach * r),
                       hit + Vec2{std::cos(a1), std::sin(a1)} * (reach * r), 1.2f, crack);
        }
    }
}

} // namespace

void buildScreenInterface(Engine& engine, UiBatch& batch) {
    InterfaceWalk walk{batch, {}};
    for (const Canvas* canvas : engine.pointer().canvasesInDrawOrder()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn with the outer one's tree.
        if (Canvas::rootOf(canvas->object()) != canvas) continue;
        // The walk object is reused, so lists from the previous canvas must go or they would be
        // drawn twice.
        walk.openLists.clear();
        walk.object(canvas->object());
        // Above everything in its own canvas, but a canvas later in the order still covers it.
        for (const Dropdown* list : walk.openLists) drawList(batch, *list);
    }
}

// Glass, then noise, then blood, so blood tints the other two. Without a main camera nothing is
// added. The ScreenBlood component only switches the effect on; its strength comes from a static
// function.
void addCameraEffects(Engine& engine, UiBatch& batch, std::uint64_t frame) {
    Camera* camera = Camera::main(engine.scene());
    if (!camera) return;
    const Vec2 screen = engine.render().screenSize();
    const SceneObject& o = camera->object();
    if (const auto* glass = o.getComponentInChildren<BrokenGlass>(); glass && glass->enabled())
        brokenGlass(batch, screen, glass->intensity);
    if (const auto* noise = o.getComponentInChildren<FilmNoise>(); noise && noise->enabled())
        filmNoise(batch, screen, *noise, frame);
    if (const auto* b = o.getComponentInChildren<ScreenBlood>(); b && b->enabled())
        blood(batch, screen, ScreenBlood::shownAmount());
}

} // namespace gloam::app
