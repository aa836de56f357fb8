/*
 * Registers the button for reflection and sends pointer clicks and the "Click" operation through
 * the same input check before notifying.
 */
#include "platform/ui/button.h"

namespace gloam {

namespace {
const bool registered = reflect<Button>("Button", [](TypeBuilder<Button>& t) {
    Button::describeFields(t);
    t.field("onClick", &Button::onClick).op("Click", &Button::click);
});
} // namespace

void Button::click() {
    if (acceptsInput()) onClick.invoke();
}

void Button::onPointerClick(PointerEvent&) {
    click();
}

} // namespace gloam
