/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and the handle. A
 * press or drag turns the pointer's x into a fraction of the bar and then into a value for
 * setValue, the path that notifies. The visuals are also rewritten on each late update, so a value
 * or limit written directly still shows.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"

namespace gloam {

namespace {
const bool registered = reflect<Slider>("Slider", [](TypeBuilder<Slider>& t) {
    Slider::describeFields(t);
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
});
} // namespace

float Slider::constrained(float v) const {
    // The limits may be authored in reverse order, so they are sorted before the clamp.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value = constrained(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float next = constrained(v);
    // Compared after constraining: in a range of 0 to 1 with the value at 1, a request for 5
    // becomes 1 and notifies nobody.
    if (next == value) return;
    setValueWithoutNotify(next);
    onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero; the bar then stands at its low end.
    if (maxValue == minValue) return 0;
    // Reversed limits work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return mathf::clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::start() {
    setValueWithoutNotify(value);
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    updateVisuals();
}

void Slider::onPointerDown(PointerEvent& event) {
    followPointer(event);
}
void Slider::onPointerDrag(PointerEvent& event) {
    followPointer(event);
}

void Slider::followPointer(const PointerEvent& event) {
    if (!acceptsInput()) return;
    const Rect r = ui::screenRect(object());
    if (r.width <= 0) return;
    const float t = mathf::clamp01((event.position.x - r.x) / r.width);
    setValue(mathf::lerpUnclamped(minValue, maxValue, t));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (UiRect* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

} // namespace gloam
