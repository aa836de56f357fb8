#pragma once
// A check box: a click flips isOn; the check mark is shown while it is on.

#include "platform/core/notification.h"
#include "platform/ui/selectable.h"

namespace gloam {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<UiGraphic> checkMark;
    Notification onValueChanged;

    void setIsOn(bool on); // notifies on a change
    void setIsOnWithoutNotify(bool on);

    void start() override;
    void onPointerClick(PointerEvent& event) override;

private:
    void showCheckMark();
};

} // namespace gloam
