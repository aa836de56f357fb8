#pragma once
// The common street zombie; a level has several. Its chase music rule depends on the level it
// stands in (Scene_3, Scene_4 or the others), and a second detection volume may serve it
// (ZombieTriggerDetectiv).

#include "enemies/street_zombie.h"

namespace gloam {

class Zaloopa;

class ZombieAITown : public StreetZombie {
  public:
    // Attack pulse of any street zombie, read by the weapon volumes tagged "Monstr_Stritt".
    static inline bool pikAtakMonstr = false;
    static void resetStatics() { pikAtakMonstr = false; }

    Ref<ZombieAITown> Z2;
    Ref<Zaloopa> z;
    bool Scene_3 = false;
    bool Scene_4 = false;

    ZombieAITown();
    void onEnable() override;

  protected:
    bool othersPlayChaseMusic() const override;
    void setPulse(bool raised) override { pikAtakMonstr = raised; }
};

} // namespace gloam
