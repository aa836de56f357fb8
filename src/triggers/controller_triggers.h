#pragma once
// Volumes that start an animation controller: a bool parameter raised, or the controller
// switched on, and the story's flag for it recorded.

#include "triggers/trigger_volume.h"

namespace gloam {

// The witch: "num" raised.
class trigerAnimator : public TriggerVolume {
  public:
    Ref<Animator> witch;

    trigerAnimator() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// "active" raised; on the first level it is the body's scene.
class TriggerActiveAnimation : public TriggerVolume {
  public:
    Ref<Animator> _animator;
    bool scene_1 = false;

    TriggerActiveAnimation() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// The controller switched on; the garden gate's or the car alarm's scene recorded when asked.
class TriggerAnimationTrue : public TriggerVolume {
  public:
    Ref<Animator> _Animator;
    bool car = false;
    bool kalitka = false;

    TriggerAnimationTrue() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// The girl's scene: "active" raised.
class TriggerGerl : public TriggerVolume {
  public:
    Ref<Animator> _animator;

    TriggerGerl() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// The hospital's monster: "active" raised and recorded.
class TriggerZombieHospital : public TriggerVolume {
  public:
    Ref<Animator> _animMonstr;

    TriggerZombieHospital() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// The butcher's toilet door: its controller switched on and recorded.
class Triggerbutcher : public TriggerVolume {
  public:
    Ref<Animator> WCDoor;

    Triggerbutcher() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
