#pragma once
// The spike trap. The spikes come out while the player stands in its volume; the events of their
// clip raise and lower the spike pulse that the weapon volume on the spikes (tagged "Enemy") turns
// into a hit.

#include "platform/animation/animator.h"
#include "platform/core/component.h"

namespace gloam {

class Shipy : public Component {
  public:
    static inline bool pickAttack = false;
    static void resetStatics() { pickAttack = false; }

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Events of the spikes' clip; each returns the pulse it leaves.
    bool Attack();
    bool AttackOff();

  private:
    void spikesOut(Collider& other, bool out);

    Ref<Animator> anim; // "num": spikes out
};

} // namespace gloam
