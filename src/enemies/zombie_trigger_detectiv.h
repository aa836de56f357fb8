#pragma once
// A second detection volume for a street zombie: the player inside it is detected, without a ray.

#include "platform/core/component.h"

namespace gloam {

class ZombieAITown;

class ZombieTriggerDetectiv : public Component {
  public:
    Ref<ZombieAITown> ZombieAI;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace gloam
