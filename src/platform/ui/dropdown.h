#pragma once
// A drop-down list: a click opens the list of options under the control (over it when there is
// no room below), a click on an option chooses it, a press anywhere else closes the list.

#include <string>
#include <vector>

#include "platform/core/notification.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace gloam {

class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    std::int32_t value = 0; // the chosen option's index; at run time set it through setValue
    Ref<Text> captionText;  // shows the chosen option
    Notification onValueChanged;

    void clearOptions();
    void addOptions(const std::vector<std::string>& more);
    // Clamps to the options; notifies when the value changes.
    void setValue(std::int32_t index);
    void setValueWithoutNotify(std::int32_t index);
    void refreshShownValue();

    bool expanded() const { return expanded_; }
    void show();
    void hide() { expanded_ = false; }
    // The open list in screen pixels, one row of the control's height per option.
    Rect listRect() const;
    int optionAt(Vec2 screen) const; // -1 outside the open list

    void start() override;
    void onDisable() override;
    void onPointerClick(PointerEvent& event) override;

private:
    bool expanded_ = false;
};

} // namespace gloam
