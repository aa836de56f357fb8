#pragma once
// One wheel's grip: a drag turns the wheel on screen a step per 18 degrees, ticking at each step;
// only letting go commits the step and tests the wheels.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class PuzzleWheel;

class ClickObjectWheel : public Component {
  public:
    std::int32_t clickIndex = 0;
    Ref<PuzzleWheel> puzzleWheel;
    ObjectRef obj; // the wheel turned during the drag
    std::int32_t saveRotation = 0;
    std::int32_t currentRotation = 0;
    std::int32_t lastSaveForPlaySound = 0; // degrees
    float dragAngle = 0;

    void onPointerDown(PointerEvent& event) override;
    void onPointerDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

  private:
    PuzzleWheel* playing() const; // the puzzle, unless it is paused
};

} // namespace gloam
