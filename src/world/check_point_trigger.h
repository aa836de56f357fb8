#pragma once
// Level 1's first checkpoint volume: the first collider to enter it saves the game, once.

#include "platform/core/component.h"

namespace gloam {

class CheckPoint_trigger : public Component {
  public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace gloam
