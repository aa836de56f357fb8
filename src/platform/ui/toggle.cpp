/*
 * Keeps the check mark's graphic enabled exactly as the flag says whenever the flag is set through
 * the setters, and once at start for the authored value.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace gloam {

namespace {
const bool registered = reflect<Toggle>("Toggle", [](TypeBuilder<Toggle>& t) {
    Toggle::describeFields(t);
    t.field("isOn", &Toggle::isOn)
        .field("checkMark", &Toggle::checkMark)
        .field("onValueChanged", &Toggle::onValueChanged);
});
} // namespace

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    showCheckMark();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    setIsOnWithoutNotify(on);
    // Comes last, so listeners already find the new flag and the updated mark.
    onValueChanged.invoke();
}

void Toggle::start() {
    showCheckMark();
}

void Toggle::onPointerClick(PointerEvent&) {
    if (acceptsInput()) setIsOn(!isOn);
}

void Toggle::showCheckMark() {
    if (UiGraphic* g = checkMark.get()) g->setEnabled(isOn);
}

} // namespace gloam
