#pragma once
// Lets a screen's controls open and close a panel: a button's click calls Show or Hide on the
// panel's Switchable, as it would call any other component's operation.

#include "platform/core/component.h"

namespace gloam {

class Switchable : public Component {
public:
    void Show();
    void Hide();
};

} // namespace gloam
