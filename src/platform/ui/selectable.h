#pragma once
// The base of interface controls: an interactable flag and the colours that tint a graphic
// (the one on the same object unless another is named) as the pointer hovers and presses.

#include <span>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"
#include "platform/ui/graphic.h"

namespace gloam {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<UiGraphic> targetGraphic; // empty: the graphic on the same object

    SelectionState state() const;
    Color stateColor() const;
    UiGraphic* graphic() const;
    // Accepts pointer input: interactable, enabled and active.
    bool acceptsInput() const { return interactable && isActiveAndEnabled(); }

    void lateUpdate() override; // tints the graphic
    void onDisable() override;

    // For the registrations of control types.
    template <class T> static void describeFields(TypeBuilder<T>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("normalColor", &Selectable::normalColor)
            .field("highlightedColor", &Selectable::highlightedColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor)
            .field("targetGraphic", &Selectable::targetGraphic);
    }
};

} // namespace gloam
