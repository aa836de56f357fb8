#pragma once
// Level 3's checkpoint volume: the first collider to enter it saves the game, once.

#include "platform/core/component.h"

namespace gloam {

class CheckPoint;

class TriggerCheckPoint : public Component {
  public:
    Ref<CheckPoint> Inst;

    void onTriggerEnter(Collider& other) override;
};

} // namespace gloam
