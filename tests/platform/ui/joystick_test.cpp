/*
 * Drives a movement stick and a look pad through a running engine: the tests press or move the
 * pointer, step a frame, then read the input axes and the shared moveBool flag. The stick feeds
 * Horizontal and Vertical, the pad feeds Horizontal2 and Vertical2, so both can be held by
 * different fingers. Pointer input is read back after a frame, while obnull and hiding the
 * controls are checked at once, with no frame in between.
 */
#include "ui_fixture.h"

#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/ui/joystick.h"

using namespace gloam;
using gloam::test::UiFixture;

namespace {

struct JoystickTest : UiFixture {
    Joystick* stick = nullptr;
    Joystick* pad = nullptr;
    SceneObject* knob = nullptr;
    SceneObject* controls = nullptr;

    static constexpr Vec2 kStickCentre{200, 200};
    static constexpr Vec2 kPadCentre{1000, 360};

    JoystickTest() {
        // moveBool is static and outlives a single test, so it has to be cleared before new
        // joysticks are built.
        Joystick::resetStatics();
        controls = &engine.scene().createObject("CanvasControl", canvasObject);
        // The stick: a touch area with its base ring (radius 100) and knob as pictures inside.
        SceneObject& jostyc = element("Jostyc", kStickCentre, {300, 300}, controls);
        // Zero alpha hides the picture but does not stop it from taking presses, so the whole 300
        // x 300 area reacts.
        jostyc.addComponent<Image>().alpha = 0;
        SceneObject& base = element("JostycBase", kStickCentre, {200, 200}, &jostyc);
        base.addComponent<Image>();
        knob = &element("JostycStick", kStickCentre, {80, 80}, &base);
        knob->addComponent<Image>();
        stick = &jostyc.addComponent<Joystick>();
        stick->base = base.ref();
        stick->stick = knob->ref();

        SceneObject& look = element("LookPad", kPadCentre, {500, 700}, controls);
        look.addComponent<Image>().alpha = 0;
        pad = &look.addComponent<Joystick>();
        pad->kind = JoystickKind::LookPad;
        // A drag of 50 units from the press point gives full deflection.
        pad->radius = 50;
    }
    float axis(const char* name) { return engine.input().axis(name); }
};

TEST_F(JoystickTest, DraggingTheStickFeedsTheAxesClampedToTheUnitCircle) {
    const Vec3 rest = knob->transform().localPosition();
    auto& p = engine.pointer();
    p.press(kStickCentre);
    frame();
    EXPECT_TRUE(Joystick::moveBool);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0);

    // The offset is divided by the ring's radius: 50 / 100 = 0.5 and -25 / 100 = -0.25.
    p.moveTo(kStickCentre + Vec2{50, -25});
    frame();
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(axis("Vertical"), -0.25f);

    p.moveTo(kStickCentre + Vec2{300, 300}); // far outside the ring, even outside the area
    frame();
    EXPECT_NEAR(axis("Horizontal"), 0.7071f, 1e-4);
    EXPECT_NEAR(axis("Vertical"), 0.7071f, 1e-4);
    // The knob follows the clamped offset: the direction (0.7071, 0.7071) times the radius 100 is
    // 70.71 on each axis.
    const Vec3 moved = knob->transform().localPosition() - rest;
    EXPECT_NEAR(moved.x, 70.71f, 1e-2);
    EXPECT_NEAR(moved.y, 70.71f, 1e-2);
    EXPECT_FLOAT_EQ(axis("Horizontal2"), 0); // the look pad is untouched

    p.release();
    frame();
    EXPECT_FALSE(Joystick::moveBool);
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0);
    EXPECT_EQ(knob->transform().localPosition(), rest);
}

TEST_F(JoystickTest, ObnullZeroesBothAxesAndClearsMoveBoolWhileTheFingerIsStillDown) {
    const Vec3 rest = knob->transform().localPosition();
    auto& p = engine.pointer();
    p.press(kStickCentre);
    p.moveTo(kStickCentre + Vec2{-40, 80});
    frame();
    ASSERT_TRUE(Joystick::moveBool);
    ASSERT_NE(axis("Vertical"), 0);

    // No frame runs between this call and the checks, so obnull itself must zero the axes and put
    // the knob back.
    stick->obnull();
    EXPECT_FALSE(Joystick::moveBool);
    EXPECT_EQ(axis("Horizontal"), 0);
    EXPECT_EQ(axis("Vertical"), 0);
    EXPECT_EQ(knob->transform().localPosition(), rest);
    // The finger that was down no longer steers: the next press does.
    p.moveTo(kStickCentre + Vec2{90, 0});
    frame();
    EXPECT_EQ(axis("Horizontal"), 0);
    EXPECT_FALSE(Joystick::moveBool);
    p.release();
    // The stick measures from its centre, not from the press point, so pressing 90 units to the
    // right gives 0.9 without a drag.
    p.press(kStickCentre + Vec2{90, 0});
    frame();
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.9f);
}

TEST_F(JoystickTest, TheLookPadMeasuresFromWhereTheFingerWentDownAndLeavesMoveBoolAlone) {
    auto& p = engine.pointer();
    p.press(kPadCentre + Vec2{100, 100}, 1);
    // The finger moved (25, -10) from where it went down; over the radius 50 that is (0.5, -0.2).
    // Measured from the pad's centre it would be clamped instead.
    p.moveTo(kPadCentre + Vec2{125, 90}, 1);
    frame();
    EXPECT_FLOAT_EQ(axis("Horizontal2"), 0.5f);
    EXPECT_FLOAT_EQ(axis("Vertical2"), -0.2f);
    EXPECT_FALSE(Joystick::moveBool);
    // A second finger on the stick at the same time.
    p.press(kStickCentre + Vec2{0, 100}, 0);
    frame();
    EXPECT_FLOAT_EQ(axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(axis("Horizontal2"), 0.5f);
    p.release(1);
    frame();
    EXPECT_FLOAT_EQ(axis("Horizontal2"), 0);
    EXPECT_TRUE(Joystick::moveBool);
}

TEST_F(JoystickTest, HidingTheControlsMidDragReleasesThem) {
    engine.pointer().press(kStickCentre + Vec2{60, 0});
    frame();
    ASSERT_FLOAT_EQ(axis("Horizontal"), 0.6f);
    // Deactivating the parent must release the stick during the call, because a hidden joystick
    // gets no later chance before the axes are read.
    controls->setActive(false);
    EXPECT_EQ(axis("Horizontal"), 0);
    EXPECT_FALSE(Joystick::moveBool);
    // moveBool is process-wide state with a registered reset.
    Joystick::moveBool = true;
    resetAllStatics();
    EXPECT_FALSE(Joystick::moveBool);
}

TEST_F(JoystickTest, OffsetsAreInCanvasUnitsOnAScaledScreen) {
    engine.render().setScreenSize(2560, 1440); // twice the reference: every canvas unit is 2 pixels
    // Pointer positions are in pixels: 100 pixels are 50 canvas units here, and 50 / 100 gives
    // 0.5.
    engine.pointer().press(kStickCentre * 2 + Vec2{100, 0});
    frame();
    EXPECT_FLOAT_EQ(axis("Horizontal"), 0.5f);
}

} // namespace
