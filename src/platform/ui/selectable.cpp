/*
 * Derives a tint from the pointer's present state on each late update and writes it to the
 * graphic. No state is kept between updates, so a changed flag or colour shows at the next one.
 * Disabling the component puts the graphic back to white.
 */
#include "platform/ui/selectable.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_system.h"

namespace gloam {

SelectionState Selectable::state() const {
    // The order of the tests is their priority: a control that is both pressed and hovered counts
    // as pressed, and one that is not interactable ignores the pointer altogether.
    if (!interactable) return SelectionState::Disabled;
    const PointerSystem& pointer = engine().pointer();
    if (pointer.isPressing(object())) return SelectionState::Pressed;
    if (pointer.isHovering(object())) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::stateColor() const {
    switch (state()) {
    case SelectionState::Normal:
        return normalColor;
    case SelectionState::Highlighted:
        return highlightedColor;
    case SelectionState::Pressed:
        return pressedColor;
    case SelectionState::Disabled:
        return disabledColor;
    }
    return normalColor;
}

UiGraphic* Selectable::graphic() const {
    if (UiGraphic* g = targetGraphic.get()) return g;
    return getComponent<UiGraphic>();
}

void Selectable::lateUpdate() {
    if (UiGraphic* g = graphic()) g->tint = stateColor();
}

void Selectable::onDisable() {
    if (UiGraphic* g = graphic()) g->tint = Color::white();
}

} // namespace gloam
