#pragma once
// The graphics panel: three settings (1 both camera effects off, 2 image enhancement only, 3 both
// on), stored under "Nastoiky" when the panel closes and applied by each level's start.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class ButtonID;

class Options_menu : public Component {
  public:
    Color orange; // the chosen button
    Color white;  // the others
    std::vector<Ref<ButtonID>> allButton;

    // Highlights the stored setting (writing 1 when there is none yet).
    void onEnable() override;
    // Stores the button chosen while the panel was open.
    void onDisable() override;
    void Clear();
};

class ButtonID : public Component {
  public:
    std::int32_t ID = 0; // the setting this button stands for
    bool Pressed = false;
    Ref<Options_menu> Options;

    void Push();

    // Tints the button's control (the selectable on its object).
    void setNormalColor(Color c);
};

} // namespace gloam
