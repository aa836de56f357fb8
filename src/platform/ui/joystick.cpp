/*
 * Turns one finger's position into two input axes and moves the knob to match. A press takes the
 * control and fixes the origin; that press and each later drag go through follow, which computes
 * the value, places the knob and writes the axes. Release, obnull and disabling all end in
 * release(), which undoes this. Rest positions must be captured before the knob first moves, so
 * both awake and the press do it.
 */
#include "platform/ui/joystick.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"

namespace gloam {

namespace {
constexpr EnumEntry kKinds[] = {{"Stick", 0}, {"LookPad", 1}};

const bool registered = reflect<Joystick>("Joystick", [](TypeBuilder<Joystick>& t) {
    t.field("kind", &Joystick::kind)
        .field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis)
        .field("radius", &Joystick::radius)
        .field("base", &Joystick::base)
        .field("stick", &Joystick::stick)
        .field("hideOnRelease", &Joystick::hideOnRelease)
        .op("obnull", &Joystick::obnull);
});
const bool statics = registerStaticReset("Joystick", [] { Joystick::resetStatics(); });

// The name getters return references, so the defaults are strings that outlive the call.
const std::string kHorizontal = "Horizontal", kVertical = "Vertical";
const std::string kHorizontal2 = "Horizontal2", kVertical2 = "Vertical2";
} // namespace

std::span<const EnumEntry> enumEntries(JoystickKind) {
    return kKinds;
}

const std::string& Joystick::horizontalAxisName() const {
    if (!horizontalAxis.empty()) return horizontalAxis;
    return kind == JoystickKind::Stick ? kHorizontal : kHorizontal2;
}

const std::string& Joystick::verticalAxisName() const {
    if (!verticalAxis.empty()) return verticalAxis;
    return kind == JoystickKind::Stick ? kVertical : kVertical2;
}

void Joystick::awake() {
    captureRest();
    if (SceneObject* s = stick.get(); s && hideOnRelease) s->setActive(false);
}

void Joystick::captureRest() {
    // Once per knob and base: where they stand before the first touch is where they rest.
    if (SceneObject* s = stick.get(); s && !(restStick_ == s)) {
        // The handle remembers whose position was taken. If another knob is assigned later, the
        // next press finds a mismatch and records the new one's place.
        restStick_ = s->ref();
        stickRest_ = s->transform().localPosition();
    }
    if (SceneObject* b = base.get(); b && !(restBase_ == b)) {
        restBase_ = b->ref();
        baseRest_ = b->transform().localPosition();
    }
}

float Joystick::radiusInCanvasUnits() const {
    if (radius > 0) return radius;
    const SceneObject* area = base.get() ? base.get() : &object();
    const float width = ui::layoutRect(*area).width;
    // A base 200 units wide gives a radius of 100. An area without width gives 1, because follow
    // divides by the result.
    return width > 0 ? width * 0.5f : 1.0f;
}

Vec2 Joystick::restCentreOnScreen() const {
    const SceneObject* area = base.get() ? base.get() : &object();
    return ui::screenRect(*area).center();
}

void Joystick::onPointerDown(PointerEvent& event) {
    if (held_) return; // a second finger does not take a control that is already held
    captureRest();
    held_ = true;
    pointerId_ = event.pointerId;
    // A stick pressed off centre is deflected at once, while a look pad reads zero until the
    // finger moves.
    origin_ = kind == JoystickKind::Stick ? restCentreOnScreen() : event.position;
    if (SceneObject* s = stick.get(); s && hideOnRelease) s->setActive(true);
    follow(event.position);
}

void Joystick::onPointerDrag(PointerEvent& event) {
    if (held_ && event.pointerId == pointerId_) follow(event.position);
}

void Joystick::onPointerUp(PointerEvent& event) {
    if (held_ && event.pointerId == pointerId_) obnull();
}

void Joystick::follow(Vec2 screen) {
    const float scale = ui::scaleFactor(object());
    const Vec2 offset = (screen - origin_) / scale; // canvas units
    const float r = radiusInCanvasUnits();
    // With a scale of 2 and a radius of 50, a finger 120 pixels right of the origin is 60 canvas
    // units away, which gives 1.2 and is cut to 1; the knob then stands 50 units out. Within the
    // circle the value is kept, so half the radius gives 0.5.
    Vec2 v = offset / r;
    if (v.sqrMagnitude() > 1) v = v.normalized();
    value_ = v;
    if (kind == JoystickKind::Stick) moveBool = true;
    if (SceneObject* s = stick.get()) {
        const Vec2 knob = v * r;
        s->transform().setLocalPosition(stickRest_ + Vec3{knob.x, knob.y, 0});
    }
    writeAxes();
}

void Joystick::writeAxes() {
    Input& input = engine().input();
    input.setAxis(horizontalAxisName(), value_.x);
    input.setAxis(verticalAxisName(), value_.y);
}

void Joystick::update() {
    // A resting finger keeps its axes at the last value, even if something else wrote to them
    // since the previous frame.
    if (held_) writeAxes();
}

void Joystick::obnull() {
    release(true);
}

void Joystick::release(bool hideKnob) {
    held_ = false;
    pointerId_ = -1;
    // Cleared before writeAxes, which sends value_: the other way round the axes would keep the
    // last deflection.
    value_ = {};
    writeAxes();
    if (kind == JoystickKind::Stick) moveBool = false;
    // A knob or base never seen at rest still stands where it was authored.
    if (SceneObject* s = stick.get(); s && restStick_ == s) {
        s->transform().setLocalPosition(stickRest_);
        if (hideOnRelease && hideKnob) s->setActive(false);
    }
    if (SceneObject* b = base.get(); b && restBase_ == b) b->transform().setLocalPosition(baseRest_);
}

// A control that is not held leaves the axes alone, since the keyboard may be feeding them.
void Joystick::onDisable() {
    // Hiding the controls mid-drag must not leave the player walking.
    // (No activation changes here: this runs inside a deactivation.)
    if (held_) release(false);
}

} // namespace gloam
