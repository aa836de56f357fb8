// The look pad's controls: pitch limits, unlimited turning, the sensitivity the combined mode
// really uses, the MouseTrue switch, and the averaged look.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "player/camera_controller_touch.h"
#include "player/mous_look_sens.h"
#include "player/smooth_mouse.h"

using namespace gloam;

namespace {

// Holds input axes at fixed values for a number of frames and checks where three look components
// end up. The expected angles are sums of input times sensitivity, one share per frame, so the
// frame length does not enter into them. An axis keeps its value until it is set again, which
// means each later stretch of frames continues from the angle and the input left by the one
// before.
constexpr float kFrame = 1.0f / 60.0f;

struct Look : testing::Test {
    Engine engine;
    // MouseTrue is static, so a test that switches it off would freeze the look controls of the
    // next one without a reset.
    Look() { resetAllStatics(); }
    ~Look() override { resetAllStatics(); }

    SceneObject& object(const char* name, Vec3 euler = {}) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setLocalEulerAngles(euler);
        return o;
    }
    MousLookSens& look(RotationAxes axes, Vec3 euler = {}) {
        auto& l = object("Look", euler).addComponent<MousLookSens>();
        l.axes = axes;
        return l;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
    void pad(float h, float v) {
        engine.input().setAxis("Horizontal2", h);
        engine.input().setAxis("Vertical2", v);
    }
    // Compares whole rotations, because different Euler angles can stand for the same one: 500
    // degrees of yaw equals 140.
    static float angleTo(const SceneObject& o, Vec3 euler) {
        return Quat::angle(o.transform().localRotation(), Quat::euler(euler));
    }
};

TEST_F(Look, MouseYPitchesWithinItsLimitsAndKeepsTheYaw) {
    MousLookSens& l = look(RotationAxes::MouseY, {0, 30, 0});
    pad(0, 1); // pushing up looks up: the pitch goes negative
    frames(3);
    // Nine degrees a frame: three frames give -27. Five frames reach -45, and the limit holds it
    // there for the rest.
    EXPECT_FLOAT_EQ(l._rotationX, -27);
    EXPECT_LT(angleTo(l.object(), {-27, 30, 0}), 0.01f);
    frames(10);
    EXPECT_FLOAT_EQ(l._rotationX, -45);
    EXPECT_LT(angleTo(l.object(), {-45, 30, 0}), 0.01f);

    pad(0, -1);
    // Changed while the control is running, which shows that the limit is read as it turns and not
    // stored at the start. Twenty frames of 9 from -45 would otherwise reach 135.
    l.maximumVert = 20;
    frames(20);
    EXPECT_FLOAT_EQ(l._rotationX, 20);
    EXPECT_LT(angleTo(l.object(), {20, 30, 0}), 0.01f);
}

TEST_F(Look, MouseXTurnsAboutTheObjectsOwnUpWithoutLimit) {
    MousLookSens& l = look(RotationAxes::MouseX);
    l.sensitivityHor = 10;
    l.sensitivityVert = 1; // not used for this axis
    pad(1, 1);             // the vertical input has no effect either
    frames(50);            // 500 degrees: past any limit and past a whole turn
    EXPECT_LT(angleTo(l.object(), {0, 140, 0}), 0.05f);

    // Tilted, it turns about its own up, not the world's.
    MousLookSens& tilted = look(RotationAxes::MouseX, {0, 0, 90});
    // Ninety degrees a frame, so one frame makes a quarter turn. In the expected value the yaw
    // stands to the right of the tilt, which turns about the object's own up; the other order
    // would turn about the world's.
    tilted.sensitivityHor = 90;
    l.setEnabled(false);
    frames(1);
    EXPECT_LT(Quat::angle(tilted.transform().localRotation(), Quat::euler(0, 0, 90) * Quat::euler(0, 90, 0)),
              0.05f);
}

TEST_F(Look, MouseXAndYTurnsByTheVerticalSensitivityBothWays) {
    MousLookSens& l = look(RotationAxes::MouseXAndY);
    l.sensitivityHor = 100; // never read in this mode
    l.sensitivityVert = 2;
    pad(1, -1);
    frames(5);
    // Five frames of 2 give 10 on both axes. Had the horizontal sensitivity of 100 been used, the
    // yaw would already be at its limit.
    EXPECT_FLOAT_EQ(l._rotationY, 10);
    EXPECT_FLOAT_EQ(l._rotationX, 10);
    EXPECT_LT(angleTo(l.object(), {10, 10, 0}), 0.01f);

    frames(40); // both clamp at 45
    EXPECT_FLOAT_EQ(l._rotationY, 45);
    EXPECT_FLOAT_EQ(l._rotationX, 45);
    pad(-1, 0);
    // Forty frames of -2 from 45 would reach -35, so the new limit stops it at -5. The vertical
    // input is 0, and the pitch stays at 45.
    l.minimumHor = -5;
    frames(40);
    EXPECT_FLOAT_EQ(l._rotationY, -5);
    EXPECT_LT(angleTo(l.object(), {45, -5, 0}), 0.01f);
}

TEST_F(Look, NothingTurnsWhileMouseTrueIsOff) {
    std::vector<MousLookSens*> looks;
    for (RotationAxes axes : {RotationAxes::MouseXAndY, RotationAxes::MouseX, RotationAxes::MouseY})
        looks.push_back(&look(axes, {0, 30, 0}));
    EXPECT_TRUE(MousLookSens::MouseTrue); // set by every look control as it wakes
    // Has to come after the controls are created, because each sets the flag to true as it wakes.
    MousLookSens::MouseTrue = false;
    pad(1, 1);
    frames(10);
    for (MousLookSens* l : looks) {
        SCOPED_TRACE(static_cast<int>(l->axes));
        EXPECT_LT(angleTo(l->object(), {0, 30, 0}), 0.01f);
        EXPECT_EQ(l->_rotationX, 0);
        EXPECT_EQ(l->_rotationY, 0);
    }
    MousLookSens::MouseTrue = true;
    frames(1);
    // The input is still held, so a single frame is enough to show turning again.
    EXPECT_GT(angleTo(looks[1]->object(), {0, 30, 0}), 1.0f);
}

TEST_F(Look, SmoothMouseAveragesTheLastNineteenRotationsAndWrapsBeforeClamping) {
    SmoothMouse& s = object("Smooth").addComponent<SmoothMouse>();
    s.axes = RotationAxes::MouseX;
    s.sensitivityX = 1;
    engine.input().setAxis("Mouse X", 1); // rotations 1, 2, 3, ...
    frames(30);
    ASSERT_EQ(s.rotArrayX.size(), 19u);
    EXPECT_FLOAT_EQ(s.rotationX, 30);
    // The window holds 19 values, so after 30 frames the oldest is 12, and (12 + 30) / 2 = 21.
    EXPECT_FLOAT_EQ(s.rotAverageX, 21); // the mean of 12 to 30
    EXPECT_LT(Quat::angle(s.transform().localRotation(), Quat::angleAxis(21, Vec3::up())), 0.01f);

    // 50 per frame: after 30 frames the mean is 1050, which is 330 past three whole turns.
    SmoothMouse& fast = object("Fast").addComponent<SmoothMouse>();
    fast.axes = RotationAxes::MouseX;
    fast.sensitivityX = 50;
    s.setEnabled(false);
    frames(30);
    // 50 times the mean of 21 is 1050, and taking off 720 leaves 330.
    EXPECT_FLOAT_EQ(fast.rotAverageX, 330);
}

TEST_F(Look, SmoothMouseClampsThePitchAndComposesOnItsStartingRotation) {
    SmoothMouse& s = object("Smooth", {0, 90, 0}).addComponent<SmoothMouse>();
    s.axes = RotationAxes::MouseXAndY;
    engine.input().setAxis("Mouse X", 0.1f);
    engine.input().setAxis("Mouse Y", 1);
    frames(1);
    // After one frame the average is that frame's value alone: 0.1 and 1, each times a sensitivity
    // of 15.
    EXPECT_FLOAT_EQ(s.rotAverageX, 1.5f);
    EXPECT_FLOAT_EQ(s.rotAverageY, 15);
    // Starting rotation first, then yaw, then pitch. The pitch turns about the left axis, so a
    // positive angle raises the view.
    const Quat expected =
        Quat::euler(0, 90, 0) * Quat::angleAxis(1.5f, Vec3::up()) * Quat::angleAxis(15, Vec3::left());
    EXPECT_LT(Quat::angle(s.transform().localRotation(), expected), 0.01f);
    // The pitch stops at 60, where the forward direction has a height of sin 60, about 0.87; hence
    // the 0.8 below.
    frames(20);
    EXPECT_FLOAT_EQ(s.rotAverageY, 60);
    // Looking up the "Mouse Y" way raises the view.
    EXPECT_GT((s.transform().rotation() * Vec3::forward()).y, 0.8f);
}

TEST_F(Look, CameraControllerTouchTurnsTheHeadWithAClampedPitch) {
    SceneObject& head = object("Head", {0, 10, 0});
    auto& c = object("Body").addComponent<CameraControllerTouch>();
    c.head = head.ref();
    engine.input().setAxis("Mouse X", 1);
    engine.input().setAxis("Mouse Y", 1);
    frames(2);
    EXPECT_FLOAT_EQ(c.rotationY, 10);
    // Five degrees a frame: two frames turn the yaw from 10 to 20 and the pitch to -10, the
    // opposite sign of rotationY.
    EXPECT_LT(angleTo(head, {-10, 20, 0}), 0.01f);
    frames(10);
    EXPECT_FLOAT_EQ(c.rotationY, 40);
    // Twelve frames in all bring the yaw to 10 + 60 = 70, while the pitch is held at 40 and not
    // 60.
    EXPECT_LT(angleTo(head, {-40, 70, 0}), 0.05f);
}

} // namespace
