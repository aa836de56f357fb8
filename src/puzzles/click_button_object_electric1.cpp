/*
 * Passes a press to its switch on the panel and swings the lever to match. The angle follows the
 * panel's buttonPressed each frame, not the press itself, so the lever also shows changes made in
 * other ways; Electric1::Active holds back presses only.
 */
#include "puzzles/click_button_object_electric1.h"

#include "platform/core/reflection.h"
#include "puzzles/electric1.h"

namespace gloam {

namespace {
constexpr float kSwing = 0.5f; // share of the way to the target covered each frame
} // namespace

void ClickButtonObject_Electric1::onPointerDown(PointerEvent&) {
    if (!Electric1::Active) return;
    if (Electric1* panel = electric1.get()) panel->ClickButton(clickIndex);
}

void ClickButtonObject_Electric1::update() {
    const Electric1* panel = electric1.get();
    // A lever with no panel, or with an index outside its switches, stays where it is.
    if (!panel || clickIndex < 0 || static_cast<std::size_t>(clickIndex) >= panel->buttonPressed.size()) return;
    const float target = panel->buttonPressed[static_cast<std::size_t>(clickIndex)] != 0 ? kOnAngle : kOffAngle;
    // From -90 toward 0 the angle runs -45, -22.5, -11.25, closing in by halves.
    num += (target - num) * kSwing;
    transform().setLocalEulerAngles({num, 0, 0});
}

namespace {
const bool registered = reflect<ClickButtonObject_Electric1>(
    "ClickButtonObject_Electric1", [](TypeBuilder<ClickButtonObject_Electric1>& t) {
        t.field("clickIndex", &ClickButtonObject_Electric1::clickIndex)
            .field("electric1", &ClickButtonObject_Electric1::electric1)
            .field("num", &ClickButtonObject_Electric1::num);
    });
} // namespace

} // namespace gloam
