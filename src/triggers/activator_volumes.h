#pragma once
// Volumes that anything walking or falling in sets off, every time: a light (or any object)
// switched on, an object switched off, a clip played, and a controller started while a
// character turns round.

#include "platform/animation/animation.h"
#include "triggers/trigger_volume.h"

namespace gloam {

// Its object is dark until the first entry, however the level was authored.
class LightActivator : public TriggerVolume {
  public:
    ObjectRef toActivate;

    LightActivator() : TriggerVolume("", VolumeEnd::Stays) {}
    void awake() override;

  protected:
    void fire(Collider& other) override;
};

class DeActivator : public TriggerVolume {
  public:
    ObjectRef obj;

    DeActivator() : TriggerVolume("", VolumeEnd::Stays) {}

  protected:
    void fire(Collider& other) override;
};

// Plays the default clip of the animation on `obj` (taken at creation).
class AnimationPlayer : public TriggerVolume {
  public:
    ObjectRef obj;
    Ref<Animation> anim;

    AnimationPlayer() : TriggerVolume("", VolumeEnd::Stays) {}
    void awake() override;

  protected:
    void fire(Collider& other) override;
};

// Starts the controller on `toActivate` (held off until then) and turns `character` round to
// face a yaw of 185 degrees, quickly at first and ever more slowly.
class PointLight21 : public TriggerVolume {
  public:
    ObjectRef toActivate;
    ObjectRef character;
    Ref<Animator> anim;
    bool triggerIn = false;
    float rotY = 0; // the character's yaw, degrees

    PointLight21() : TriggerVolume("", VolumeEnd::Stays) {}
    void awake() override;
    void update() override;

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
