#pragma once
// A push button: a click while interactable invokes onClick.

#include "platform/core/notification.h"
#include "platform/ui/selectable.h"

namespace gloam {

class Button : public Selectable {
public:
    Notification onClick;

    // What a click does: invokes onClick when the button accepts input.
    void click();

    void onPointerClick(PointerEvent& event) override;
};

} // namespace gloam
