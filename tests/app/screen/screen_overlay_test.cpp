/*
 * Builds small scenes and inspects the triangles the overlay emits for them, without drawing
 * anything. Tests place elements on the fixture's 1280x720 canvas, call build() to refill the
 * batch, then probe single points with topmostAt or measure the extent of the vertices. A batch is
 * a snapshot, so a change to the scene shows only after another build. The font test calls the
 * layout and atlas functions directly, and the blood test fills the batch with camera effects
 * instead of the interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effects.h"
#include "platform/render/render_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "screen/bitmap_font.h"
#include "screen/screen_overlay.h"

using namespace gloam;
using namespace gloam::app;

namespace {

// Takes the cross product of each edge with the point and asks for equal signs, so either winding
// works and a point on an edge counts as inside. For (0,0), (4,0), (0,4) and the point (1,1) the
// products are 4, 8 and 4.
bool inside(Vec2 p, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto side = [&](const UiVertex& u, const UiVertex& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// The colour of the last (topmost) triangle over a point, if any.
std::optional<Color> topmostAt(const UiBatch& batch, Vec2 p) {
    // Later triangles paint over earlier ones, so each hit replaces the one before. The colour is
    // that of the triangle's first vertex, not blended with what lies below, and a fully
    // transparent triangle is still a hit.
    std::optional<Color> out;
    const auto& v = batch.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        if (inside(p, v[i], v[i + 1], v[i + 2])) out = Color{v[i].r, v[i].g, v[i].b, v[i].a};
    return out;
}

struct Overlay : testing::Test {
    Engine engine;
    UiBatch batch;
    SceneObject* canvasObject = nullptr;

    Overlay() {
        engine.render().setScreenSize(1280, 720);
        canvasObject = &canvas("Canvas", 0);
    }
    SceneObject& canvas(const char* name, int sortOrder) {
        SceneObject& o = engine.scene().createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle of the canvas (one unit is one pixel here) by its bottom left corner and size.
    SceneObject& element(const char* name, Rect r, SceneObject* parent = nullptr) {
        SceneObject& o = engine.scene().createObject(name, parent ? parent : canvasObject);
        auto& rect = o.addComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0, 0};
        rect.size = {r.width, r.height, 0};
        // r is in canvas coordinates even for a nested element, so the parent's corner is
        // subtracted: Inner at 150 inside Back at 100 gets a local 50. The parent must therefore
        // have its final place before its children are made.
        const Rect outer = ui::layoutRect(*o.transform().parent());
        o.transform().setLocalPosition({r.x - outer.x, r.y - outer.y, 0});
        return o;
    }
    void build() {
        batch.clear();
        buildScreenInterface(engine, batch);
    }
};

TEST_F(Overlay, GraphicsAreDrawnInTheirColoursChildrenOverParentsHigherCanvasesOverLower) {
    Panel& back = element("Back", {100, 100, 400, 200}).addComponent<Panel>();
    back.color = {1, 0, 0, 1};
    back.alpha = 0.5f;
    Image& inner = element("Inner", {150, 150, 50, 50}, &back.object()).addComponent<Image>();
    inner.color = {0, 0, 1, 1};
    Image& bar = element("Bar", {600, 100, 200, 20}).addComponent<Image>();
    bar.imageType = ImageType::Filled;
    // A quarter of 200 units ends at x 650, so the probes at 640 and 700 fall on either side of
    // the edge.
    bar.fillAmount = 0.25f;
    Image& gone = element("Gone", {900, 100, 50, 50}).addComponent<Image>();
    // Gone is switched off through its object and Off through its component; both must let the
    // wide image show through.
    gone.object().setActive(false);
    Image& off = element("Off", {1000, 100, 50, 50}).addComponent<Image>();
    off.setEnabled(false);
    // Made later but sorted lower: drawn first, under the first canvas's panel.
    SceneObject& under = canvas("Under", -1);
    Image& wide = element("Wide", {0, 0, 1280, 720}, &under).addComponent<Image>();
    wide.color = {0, 1, 0, 0.25f};
    build();

    EXPECT_EQ(topmostAt(batch, {120, 120}), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(topmostAt(batch, {175, 175}), (Color{0, 0, 1, 1}));
    EXPECT_EQ(topmostAt(batch, {640, 110}), Color::white()); // within the first quarter of the bar
    EXPECT_EQ(topmostAt(batch, {700, 110}), wide.color);     // past it
    EXPECT_EQ(topmostAt(batch, {920, 120}), wide.color);
    EXPECT_EQ(topmostAt(batch, {1020, 120}), wide.color);
    EXPECT_EQ(topmostAt(batch, {5, 700}), wide.color);

    bar.fillMethod = FillMethod::Radial360;
    bar.fillAmount = 0.5f; // the left half, clockwise from the bottom
    build();
    EXPECT_TRUE(topmostAt(batch, {610, 110}) == Color::white());
    EXPECT_TRUE(topmostAt(batch, {790, 110}) == wide.color);
}

TEST_F(Overlay, TextIsLaidOutInItsBoxAlignedAndWrappedInTheTextsColour) {
    Text& label = element("Label", {100, 300, 300, 100}).addComponent<Text>();
    label.text = "Hi there";
    label.fontSize = 18;
    label.color = {1, 1, 0, 1};
    label.alpha = 0.5f;
    build();
    ASSERT_EQ(batch.triangleCount(), 7u * 2); // seven letters, no quad for the space
    const auto& v = batch.vertices();
    EXPECT_EQ(v[0].a, 0.5f);
    EXPECT_EQ(v[0].r, 1);
    // y grows upwards, so the box runs from 300 to 400 and its top edge is the larger value.
    float left = 1e9f, top = -1e9f;
    for (const UiVertex& p : v) left = std::min(left, p.x), top = std::max(top, p.y);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 400); // upper left by default

    struct Case {
        TextAnchor anchor;
        float centreX, centreY; // where the single line's middle lands, roughly
    };
    for (const Case c : {Case{TextAnchor::MiddleCenter, 250, 350}, Case{TextAnchor::LowerRight, 400 - 45, 310}}) {
        label.text = "Hi";
        label.alignment = c.anchor;
        build();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const UiVertex& p : batch.vertices())
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        if (c.anchor == TextAnchor::LowerRight) {
            EXPECT_EQ(maxX, 400);
            EXPECT_GE(minY, 300);
            EXPECT_LT(minY, 310);
        } else {
            EXPECT_NEAR((minX + maxX) / 2, c.centreX, 1.5f);
            EXPECT_NEAR((minY + maxY) / 2, c.centreY, 4);
        }
    }

    // Too long for one line: wrapped at spaces, never past the box's right edge.
    label.alignment = TextAnchor::UpperLeft;
    label.text = "a few words that will not fit on one line";
    build();
    // Glyphs on one line share a top and a bottom y, so a single line yields two values and a
    // third proves that the text wrapped.
    std::set<float> rows;
    for (const UiVertex& p : batch.vertices()) {
        EXPECT_LE(p.x, 400);
        rows.insert(p.y);
    }
    EXPECT_GT(rows.size(), 2u);
}

TEST(TextLayout, CharactersTheFontLacksShowAsABoxAndLinesBreakAtNewlines) {
    std::vector<GlyphQuad> quads;
    // The newline moves the second character down without a quad of its own, so three characters
    // give two quads.
    layoutText("A\nБ", {0, 0, 200, 100}, 9, TextAnchor::UpperLeft, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].uv, font::cellUv('A'));
    EXPECT_EQ(quads[1].uv, font::cellUv(font::kUnknownCell));
    EXPECT_EQ(quads[0].screen.x, quads[1].screen.x);
    EXPECT_EQ(quads[0].screen.y - quads[1].screen.y, font::kLineHeight); // one font pixel per screen pixel

    // d0 91 is a two-byte sequence for U+0411, while ff can never occur in UTF-8 and becomes the
    // replacement character U+FFFD.
    EXPECT_EQ(font::decodeUtf8("a\xd0\x91\xff"), (std::vector<char32_t>{U'a', U'Б', 0xfffd}));
    // Every printable ASCII character has its own drawing; the atlas has ink in each.
    const std::vector<std::uint8_t> atlas = font::atlasPixels();
    // Starts at 33 because the space, 32, has no ink to find.
    for (char32_t c = 33; c < 127; ++c) {
        ASSERT_EQ(font::cellFor(c), static_cast<int>(c));
        const Rect uv = font::cellUv(font::cellFor(c));
        int ink = 0;
        for (int y = 0; y < font::kGlyphHeight; ++y)
            for (int x = 0; x < font::kGlyphWidth; ++x) {
                // Cell coordinates are fractions of the atlas, so they are scaled back to pixels
                // before indexing its rows, one byte per pixel.
                const int px = static_cast<int>(uv.x * font::kAtlasWidth) + x;
                const int py = static_cast<int>(uv.y * font::kAtlasHeight) + y;
                ink += atlas[static_cast<std::size_t>(py * font::kAtlasWidth + px)] > 0;
            }
        EXPECT_GT(ink, 0) << static_cast<char>(c);
    }
}

TEST_F(Overlay, ControlsWithoutGraphicsAndJoysticksWithBareKnobsStillShow) {
    SceneObject& button = element("Button", {100, 100, 200, 60});
    button.addComponent<Button>();
    SceneObject& area = element("StickArea", {800, 100, 200, 200});
    area.addComponent<Image>().color = {1, 1, 1, 0}; // invisible, to take the presses
    Joystick& stick = area.addComponent<Joystick>();
    SceneObject& base = element("Base", {820, 120, 160, 160}, &area);
    SceneObject& knob = element("Knob", {870, 170, 60, 60}, &area);
    // Base and knob have rectangles but no graphics of their own; these references are what tie
    // them to the joystick.
    stick.base = base.ref();
    stick.stick = knob.ref();
    build();

    const std::optional<Color> plain = topmostAt(batch, {200, 130});
    ASSERT_TRUE(plain);
    EXPECT_GT(plain->a, 0.5f);
    // The base is centred on (900, 200) with a radius of 80. The first probe is 70 from the
    // centre, outside the knob, which spans 870 to 930; the second is at the knob's middle.
    const std::optional<Color> ring = topmostAt(batch, {830, 200}), middle = topmostAt(batch, {900, 200});
    ASSERT_TRUE(ring && middle);
    EXPECT_GT(middle->a, ring->a); // the knob over the ring
    // The transparent area image may still put a triangle at this corner, so a hit counts only
    // when its alpha is above zero.
    EXPECT_FALSE(topmostAt(batch, {805, 105}) && topmostAt(batch, {805, 105})->a > 0); // the ring is round
}

TEST_F(Overlay, BloodCoversTheScreenByItsShownAmountWhileTheCamerasEffectIsOn) {
    SceneObject& cam = engine.scene().createObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    ScreenBlood& blood = cam.addComponent<ScreenBlood>();
    ScreenBlood::resetStatics();
    // Rebuilds the effects and returns the colour at the screen's centre. The batch stays filled
    // afterwards, so the edge probes read the same build and edgeHalf has to be taken before the
    // next call.
    auto effects = [&] {
        batch.clear();
        addCameraEffects(engine, batch, 1);
        return topmostAt(batch, {640, 360});
    };
    EXPECT_FALSE(effects());

    // The minimum alone is enough to show blood; bloodAmount is still as the reset left it.
    ScreenBlood::minBloodAmount = 0.5f;
    const std::optional<Color> half = effects();
    ASSERT_TRUE(half);
    EXPECT_GT(half->r, half->g);
    const float edgeHalf = topmostAt(batch, {2, 360})->a;
    ScreenBlood::bloodAmount = 1;
    const std::optional<Color> full = effects();
    ASSERT_TRUE(full);
    EXPECT_GT(full->a, half->a);
    EXPECT_GT(topmostAt(batch, {2, 360})->a, edgeHalf);
    EXPECT_GT(topmostAt(batch, {2, 360})->a, full->a); // redder at the edges than in the middle

    // Both amounts are still set, so only the disabled component can account for the empty result.
    blood.setEnabled(false);
    EXPECT_FALSE(effects());
    // The amounts are static and outlive the fixture, so without this reset they would carry over
    // into later tests in the same process.
    ScreenBlood::resetStatics();
}

} // namespace
