#pragma once
// Volumes that cue the level's animals: the dog woken and later sent off to die, the raven's
// flight, the wolf's howl. The animals are reached through their registered fields and
// components by name, so a volume needs none of their code.

#include "triggers/trigger_volume.h"

namespace gloam {

// Wakes the dog: its Dog component switched on.
class TriggerDog1 : public TriggerVolume {
  public:
    ObjectRef Dog;

    TriggerDog1() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// Sends the dog off to die (its TimeToDie) and shows what blocks the way back.
class TriggerDogDead : public TriggerVolume {
  public:
    Ref<Component> dog; // the Dog
    ObjectRef Colider;

    TriggerDogDead() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// Starts the raven's flight (its Active) and its cry, the source on its own object.
class TriggerVoron : public TriggerVolume {
  public:
    Ref<Component> _voron; // the VoronScreem

    TriggerVoron() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// Any collider makes the wolf howl and leave (its pointGo); it does nothing once he has gone.
class TriggerWoolf : public TriggerVolume {
  public:
    Ref<Component> _woolf; // the Woolf

    TriggerWoolf() : TriggerVolume({}, VolumeEnd::Stays) {}

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
