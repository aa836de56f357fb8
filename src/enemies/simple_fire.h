#pragma once
// A monster's weapon volume: a trigger on its weapon or body, whose object's tag says whose
// attack pulse it reads. A player inside it during a pulse is hit once, at most once a second
// per volume; the pulse is spent by the first contact, hit or not.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class SimpleFire : public Component {
  public:
    void onTriggerStay(Collider& other) override;
    // Sends "Damage" up from the player's collider, unless this volume hit less than a second ago.
    void DoDamage(Collider& other);

  private:
    std::int32_t damage = 10;
    float damageDelay = 1.0f; // seconds
    float lastDamageTime = 0; // game time of the last hit
};

} // namespace gloam
