#pragma once
// The on-screen controls that stand for a game pad: a movement stick that feeds the axes
// "Horizontal" and "Vertical", and a look pad that feeds "Horizontal2" and "Vertical2".
// A press anywhere on the control's area takes it; the value is the finger's offset divided by
// the radius, clamped to the unit circle: from the base's centre for the stick, from where the
// finger went down for the look pad. Axes are written while the control is held and zeroed
// once at its release, so that the keyboard can feed them the rest of the time.

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace gloam {

enum class JoystickKind : std::int32_t { Stick = 0, LookPad = 1 };
std::span<const EnumEntry> enumEntries(JoystickKind);

class Joystick : public Component {
public:
    // The movement stick is held: true from its press (and on each drag) until its release or obnull.
    static inline bool moveBool = false;
    static void resetStatics() { moveBool = false; }

    JoystickKind kind = JoystickKind::Stick;
    std::string horizontalAxis; // empty: "Horizontal" for the stick, "Horizontal2" for the pad
    std::string verticalAxis;   // empty: "Vertical" or "Vertical2"
    float radius = 0;           // canvas units; 0: half the width of the base (or of the control)
    ObjectRef base;             // the ring; its centre is the stick's rest point
    ObjectRef stick;            // the knob, moved with the finger
    bool hideOnRelease = false; // the knob shows only while held

    // Releases the control: knob and base back at rest, both axes 0, moveBool false (for the stick).
    void obnull();

    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    const std::string& horizontalAxisName() const;
    const std::string& verticalAxisName() const;

    void awake() override;
    void update() override;
    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

private:
    void captureRest();
    void release(bool hideKnob);
    void follow(Vec2 screen);
    void writeAxes();
    float radiusInCanvasUnits() const;
    Vec2 restCentreOnScreen() const;

    bool held_ = false;
    int pointerId_ = -1;
    Vec2 origin_; // screen pixels: what the offset is measured from
    Vec2 value_;
    Vec3 stickRest_, baseRest_;
    ObjectRef restStick_, restBase_; // whose rest positions those are
};

} // namespace gloam
