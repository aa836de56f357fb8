#pragma once
// One lever of the power switch panel: a press on it flips its switch, and the lever swings
// halfway to its switch's position each frame.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class Electric1;

class ClickButtonObject_Electric1 : public Component {
  public:
    static constexpr float kOnAngle = 0;
    static constexpr float kOffAngle = -90;

    std::int32_t clickIndex = 0; // the switch, 0 to 4
    Ref<Electric1> electric1;
    float num = kOffAngle; // degrees about the lever's local x axis

    void update() override;
    void onPointerDown(PointerEvent&) override;
};

} // namespace gloam
