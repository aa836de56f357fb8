#pragma once
// The street zombie with its own voice: it groans while idle and growls at each attack.

#include "enemies/street_zombie.h"

namespace gloam {

class AudioSource;
struct AudioClipDesc;

class Zaloopa : public StreetZombie {
  public:
    // Attack pulse, read by the weapon volumes tagged "Zaloopa".
    static inline bool pikAtakMonstr = false;
    static void resetStatics() { pikAtakMonstr = false; }

    const AudioClipDesc* AttackSound = nullptr;
    const AudioClipDesc* IdleSound = nullptr;

    Zaloopa();
    void onEnable() override;

  protected:
    bool othersPlayChaseMusic() const override;
    void idleSound() override;
    void attackSound() override;
    void setPulse(bool raised) override { pikAtakMonstr = raised; }

  private:
    Ref<AudioSource> a;
};

} // namespace gloam
