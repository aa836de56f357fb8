/*
 * Offers ClosedPaper as a named operation that deactivates the whole object behind Paper and does
 * nothing when the reference is empty.
 */
#include "player/button_control.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
const bool registered = reflect<ButtonControl>("ButtonControl", [](TypeBuilder<ButtonControl>& t) {
    t.field("Paper", &ButtonControl::Paper).op("ClosedPaper", &ButtonControl::ClosedPaper);
});
} // namespace

void ButtonControl::ClosedPaper() {
    if (SceneObject* paper = Paper.get()) paper->setActive(false);
}

} // namespace gloam
