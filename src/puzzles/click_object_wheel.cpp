/*
 * Turns a wheel on screen during a drag and hands the result to the puzzle on release. The press
 * copies the puzzle's step, the drag changes only currentRotation and the shown object, and the
 * release writes currentRotation back before asking for the win test. The puzzle therefore never
 * sees the steps passed on the way.
 */
#include "puzzles/click_object_wheel.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer.h"
#include "puzzles/puzzle_wheel.h"

namespace gloam {

namespace {
// The drag is measured from the grip's own right-hand axis, half a turn from where it points.
constexpr float kHalfTurn = 180;
} // namespace

PuzzleWheel* ClickObjectWheel::playing() const {
    PuzzleWheel* p = puzzleWheel.get();
    return p && !p->gamePause ? p : nullptr;
}

void ClickObjectWheel::onPointerDown(PointerEvent& event) {
    PuzzleWheel* p = playing();
    float angle = 0;
    if (!p || !disc::pointerAngle(object(), event.position, angle)) return;
    const Vec3 right = object().transform().right();
    // Stores the press angle relative to the grip's right-hand axis, so the drag can subtract it
    // and get the axis angle plus the pointer's movement.
    dragAngle = angle - std::atan2(right.y, right.x) * disc::kDegreesPerRadian;
    // Both copies start at the committed step, so a release without a drag writes the same step
    // back.
    if (const std::int32_t* committed = p->wheelPosition(clickIndex, *this)) currentRotation = saveRotation = *committed;
    lastSaveForPlaySound = saveRotation * disc::kStepDegrees;
}

void ClickObjectWheel::onPointerDrag(PointerEvent& event) {
    PuzzleWheel* p = playing();
    float angle = 0;
    if (!p || !disc::pointerAngle(object(), event.position, angle)) return;
    // With the axis at 180 degrees and a press at 90, dragAngle is -90; dragging to 50 gives 180 -
    // 140 = 40 degrees, which is 2 whole steps forward.
    currentRotation = saveRotation + disc::wholeDegrees(kHalfTurn - (angle - dragAngle)) / disc::kStepDegrees;
    turnWheel(obj.get(), currentRotation);
    if (currentRotation * disc::kStepDegrees != lastSaveForPlaySound) {
        p->PlayTick();
        lastSaveForPlaySound = currentRotation * disc::kStepDegrees;
    }
}

void ClickObjectWheel::onPointerUp(PointerEvent&) {
    PuzzleWheel* p = playing();
    if (!p) return;
    // The commit has to precede CheckWin, which would otherwise test the step from before the
    // drag.
    if (std::int32_t* committed = p->wheelPosition(clickIndex, *this)) *committed = currentRotation;
    turnWheel(obj.get(), currentRotation);
    p->CheckWin();
}

namespace {
const bool registered = reflect<ClickObjectWheel>("ClickObjectWheel", [](TypeBuilder<ClickObjectWheel>& t) {
    t.field("clickIndex", &ClickObjectWheel::clickIndex)
        .field("puzzleWheel", &ClickObjectWheel::puzzleWheel)
        .field("obj", &ClickObjectWheel::obj);
});
} // namespace

} // namespace gloam
