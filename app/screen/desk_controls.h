#pragma once
// The keyboard and the mouse standing in for the phone's on-screen controls:
//   - every key the game knows is forwarded as held or not (E the action button, 1-4 the slots,
//     Shift the sprint button, Esc pause, Left Control crouch, ...);
//   - W A S D (and the arrows) are the movement stick: while one is held the axes "Horizontal" and
//     "Vertical" are written each frame, clamped to the unit circle as the stick is, and the stick
//     counts as dragged; at the release they are zeroed once, so that the on-screen stick can feed
//     them the rest of the time;
//   - mouse motion while looking is the look pad: "Horizontal2" and "Vertical2" get this frame's
//     movement, scaled so that a hand's sweep turns as far as a finger's drag, written each frame
//     while looking and zeroed once when looking ends;
//   - A and D (and the arrows) also tilt the phone sideways, for the drive's steering: while one is
//     held the device acceleration leans `kTilt` g that way; at the release it rests flat once;
//   - Backspace is also the head-mounted viewer's back button.
// Nothing here knows the window library; the front end translates its events into these calls.

#include <array>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace gloam::app {

class DeskControls {
public:
    // Look pad units per pixel of mouse motion.
    static constexpr float kLookPerPixel = 1.0f / 40.0f;
    // How far a held A or D leans the phone, in g: a firm tilt, not a throw.
    static constexpr float kTilt = 0.5f;

    explicit DeskControls(Input& input) : input_(input) {}

    // A key went down or up (a repeat of a held key is harmless).
    void key(Key key, bool down);
    // Mouse motion in pixels, x right, y up; counted only while looking.
    void mouseMotion(float dx, float dy);
    void setLooking(bool looking) { looking_ = looking; }
    bool looking() const { return looking_; }
    // The window lost the keyboard: every key is let go.
    void releaseAll();

    // Before each frame: writes the stick's and the look pad's axes as the rules above say.
    void apply();

    // W, S, A, D (or the arrows) held: the stick's position.
    static Vec2 stickFromKeys(bool up, bool down, bool left, bool right);
    // A frame's mouse motion as the look pad's value.
    static Vec2 lookFromMotion(Vec2 pixels);

private:
    bool held(Key k) const { return held_[static_cast<std::size_t>(k)]; }

    Input& input_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    bool looking_ = false;
    bool wasMoving_ = false, wasLooking_ = false, wasTilting_ = false;
    Vec2 motion_;
};

} // namespace gloam::app
