/*
 * Collects key and mouse events as they arrive and turns them into axes and acceleration once a
 * frame in apply(). The stick, the tilt and the look pad each remember whether they were active in
 * the previous frame, so a release writes the resting value once and then leaves the input to
 * other sources.
 */
#include "screen/desk_controls.h"

#include <cmath>

#include "platform/ui/joystick.h"

namespace gloam::app {

void DeskControls::key(Key key, bool down) {
    const auto i = static_cast<std::size_t>(key);
    if (key == Key::None || i >= held_.size()) return;
    // Must run before held_ is updated: only the change from up to down counts, so a repeating
    // Backspace goes back once.
    if (key == Key::Backspace && down && !held_[i]) input_.pressBack();
    held_[i] = down;
    input_.setKey(key, down);
}

void DeskControls::mouseMotion(float dx, float dy) {
    if (looking_) motion_ += Vec2{dx, dy};
}

void DeskControls::releaseAll() {
    // Goes through key() so that input_ hears of each release as well.
    for (std::size_t i = 1; i < held_.size(); ++i)
        if (held_[i]) key(static_cast<Key>(i), false);
}

Vec2 DeskControls::stickFromKeys(bool up, bool down, bool left, bool right) {
    const Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    // W with D gives (1, 1), which is shortened to about (0.71, 0.71). Opposite keys cancel to
    // zero.
    return v.sqrMagnitude() > 1 ? v.normalized() : v;
}

Vec2 DeskControls::lookFromMotion(Vec2 pixels) {
    const Vec2 v = pixels * kLookPerPixel;
    // 20 pixels give 0.5; 80 would give 2 and are cut to length 1.
    return v.sqrMagnitude() > 1 ? v.normalized() : v;
}

void DeskControls::apply() {
    const Vec2 stick = stickFromKeys(held(Key::W) || held(Key::UpArrow), held(Key::S) || held(Key::DownArrow),
                                     held(Key::A) || held(Key::LeftArrow), held(Key::D) || held(Key::RightArrow));
    const bool moving = stick.sqrMagnitude() > 0;
    if (moving || wasMoving_) {
        input_.setAxis("Horizontal", stick.x);
        input_.setAxis("Vertical", stick.y);
        // As a finger on the stick would; the on-screen stick sets it again on its next drag.
        Joystick::moveBool = moving;
    }
    wasMoving_ = moving;

    // The phone lying flat, face up, reads (0, 0, -1); a sideways lean moves x and keeps 1 g.
    if (moving || wasTilting_) {
        const float x = stick.x * kTilt;
        // A full lean has x = 0.5 and z = -0.866, a vector of length 1. W or S alone leaves x at
        // 0, which is flat.
        input_.setAcceleration({x, 0, -std::sqrt(1 - x * x)});
    }
    wasTilting_ = moving;

    if (looking_ || wasLooking_) {
        const Vec2 look = looking_ ? lookFromMotion(motion_) : Vec2{};
        input_.setAxis("Horizontal2", look.x);
        input_.setAxis("Vertical2", look.y);
    }
    wasLooking_ = looking_;
    // Cleared each frame, so motion is applied once and never carried over.
    motion_ = {};
}

} // namespace gloam::app
