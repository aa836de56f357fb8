#pragma once
// A horizontal bar with a value between min and max, set by pressing or dragging along it.
// The fill rectangle (and the handle, if any) follow the value through their anchors.

#include "platform/core/notification.h"
#include "platform/ui/selectable.h"

namespace gloam {

class UiRect;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0; // authored; at run time set it through setValue
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    Notification onValueChanged;

    // Clamps (and rounds, for whole numbers); notifies when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    void start() override;
    void lateUpdate() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerDrag(PointerEvent& event) override;

private:
    float constrained(float v) const;
    void followPointer(const PointerEvent& event);
    void updateVisuals();
};

} // namespace gloam
