/*
 * Checks the timing of alpha fades, the screen rectangles that anchors produce at several screen
 * sizes, and the part of an image that a fill amount leaves visible. Fades are advanced by running
 * the engine for a given time in small steps, then alpha is compared with a straight line between
 * start and target. Layout is read back through ui::screenRect after the screen size changes.
 */
#include "ui_fixture.h"

using namespace gloam;
using gloam::test::UiFixture;

namespace {

using Graphics = UiFixture;

TEST_F(Graphics, AnAlphaFadeOverOneSecondIsHalfWayAtHalfASecond) {
    Image& black = image("BlakWindows", kCentre, {1280, 720});
    frame();
    black.crossFadeAlpha(0, 1);
    EXPECT_TRUE(black.fading());
    engine.run(0.5f, 0.1f);
    EXPECT_NEAR(black.alpha, 0.5f, 1e-4);
    EXPECT_NEAR(black.drawColor().a, 0.5f, 1e-4);
    // Together with the first half second this makes 1.1 s, past the end of the fade, and alpha
    // stops at 0 without overshooting.
    engine.run(0.6f, 0.1f);
    EXPECT_FLOAT_EQ(black.alpha, 0);
    EXPECT_FALSE(black.fading());

    // A new fade replaces the one under way, starting from where it stands.
    black.crossFadeAlpha(1, 1);
    engine.run(0.5f, 0.1f);
    // Alpha stands at 0.5 here. Half of the new half-second fade brings it to 0.25; starting again
    // from 1 would give 0.5.
    black.crossFadeAlpha(0, 0.5f);
    engine.run(0.25f, 0.05f);
    EXPECT_NEAR(black.alpha, 0.25f, 1e-4);
}

TEST_F(Graphics, AFadeIgnoringTimeScaleRunsWhileTheGameIsPaused) {
    Image& scaled = image("Scaled", kCentre, {10, 10});
    Image& real = image("Real", kCentre, {10, 10});
    frame();
    // With the time scale at 0 the ordinary fade stands still, while the one given `true` follows
    // real time and is half done.
    engine.time().setTimeScale(0);
    scaled.crossFadeAlpha(0, 1);
    real.crossFadeAlpha(0, 1, true);
    engine.run(0.5f, 0.1f);
    EXPECT_FLOAT_EQ(scaled.alpha, 1);
    EXPECT_NEAR(real.alpha, 0.5f, 1e-4);
}

TEST_F(Graphics, AFadeOnAnInactiveObjectOrWithNoTimeTakesTheTargetAtOnce) {
    Image& hidden = image("Hidden", kCentre, {10, 10});
    hidden.object().setActive(false);
    hidden.crossFadeAlpha(0.2f, 3);
    EXPECT_FLOAT_EQ(hidden.alpha, 0.2f);
    Image& shown = image("Shown", kCentre, {10, 10});
    shown.crossFadeAlpha(0.7f, 0);
    EXPECT_FLOAT_EQ(shown.alpha, 0.7f);
}

TEST_F(Graphics, LayoutFollowsAnchorsAndTheCanvasScalesWithTheScreen) {
    // A badge in the top right corner, 10 units in from both edges.
    SceneObject& badge = engine.scene().createObject("Badge", canvasObject);
    auto& r = badge.addComponent<UiRect>();
    // Anchors and pivot all sit at the top right, so the local position is the offset between the
    // two corners. At 1280 by 720 the left edge is 1280 - 10 - 100 = 1170 and the bottom 720 - 10
    // - 50 = 660.
    r.anchorMin = r.anchorMax = r.pivot = {1, 1, 0};
    r.size = {100, 50, 0};
    badge.transform().setLocalPosition({-10, -10, 0});
    // A bar across its parent's full width, 4 units shorter than it, at its bottom.
    SceneObject& bar = engine.scene().createObject("Bar", &badge);
    auto& b = bar.addComponent<UiRect>();
    b.anchorMin = {0, 0, 0};
    b.anchorMax = {1, 0, 0};
    b.pivot = {0.5f, 0, 0};
    // Where the anchors are apart, the size is added to the span between them: 100 - 4 = 96 wide,
    // centred by the pivot at 1170 + 2 = 1172. Vertically the anchors meet, so 6 is the plain
    // height.
    b.size = {-4, 6, 0};

    struct Case {
        int width, height;
        Rect badge, bar;
    };
    const Case cases[] = {
        {1280, 720, {1170, 660, 100, 50}, {1172, 660, 96, 6}},
        {2560, 1440, {2340, 1320, 200, 100}, {2344, 1320, 192, 12}},
        // Wider than the reference: the scale is the geometric mean of 2 and 1.
        {2560,
         720,
         {2560 - 110 * 1.41421f, 720 - 60 * 1.41421f, 100 * 1.41421f, 50 * 1.41421f},
         {2560 - 108 * 1.41421f, 720 - 60 * 1.41421f, 96 * 1.41421f, 6 * 1.41421f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The same two objects serve all three sizes, so their rectangles have to follow the
        // screen and not keep an earlier result.
        engine.render().setScreenSize(c.width, c.height);
        for (auto [object, expected] : {std::pair{&badge, c.badge}, std::pair{&bar, c.bar}}) {
            const Rect got = ui::screenRect(*object);
            EXPECT_NEAR(got.x, expected.x, 0.05f);
            EXPECT_NEAR(got.y, expected.y, 0.05f);
            EXPECT_NEAR(got.width, expected.width, 0.05f);
            EXPECT_NEAR(got.height, expected.height, 0.05f);
        }
    }
}

// The image is centred on (300, 100), so its left edge is 200 and its bottom 90. A quarter of the
// 200 width is 50, measured from the left.
TEST_F(Graphics, AFilledImageDrawsItsShareOfTheRectangle) {
    Image& hp = image("_ImageHP_Slider", {300, 100}, {200, 20});
    hp.imageType = ImageType::Filled;
    hp.fillAmount = 0.25f;
    EXPECT_EQ(hp.filledRect(), (Rect{200, 90, 50, 20}));
    hp.fillMethod = FillMethod::Vertical;
    hp.fillAmount = 2; // out of range counts as full
    EXPECT_EQ(hp.filledRect(), (Rect{200, 90, 200, 20}));
}

} // namespace
