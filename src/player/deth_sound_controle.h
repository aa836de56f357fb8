#pragma once
// Switched on when the player dies in a level with the girl and the monster:
// both stop where they are, their sequences and their behaviour halted.

#include "platform/core/component.h"

namespace gloam {

class DethSoundControle : public Component {
  public:
    // The girl's and the monster's controllers (GerlAI, MonstrAI).
    Ref<Component> girl;
    Ref<Component> monter;

    void onEnable() override;
};

} // namespace gloam
