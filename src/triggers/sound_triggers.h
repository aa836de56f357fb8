#pragma once
// Volumes whose scene is heard: a sound played or switched on, with the animation or the fall
// that goes with it.

#include "platform/physics/rigidbody.h"
#include "triggers/trigger_volume.h"

namespace gloam {

// The bleeding dog: recorded, its controller switched on, its sound played.
class triggerBloodDog : public TriggerVolume {
  public:
    Ref<Animator> _Animator;
    Ref<AudioSource> _audioSource;
    const AudioClipDesc* _audioClip = nullptr;

    triggerBloodDog() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// A controller switched on with a sound. A volume tagged "Interact" only plays the sound: its
// animation is started by the player's action instead.
class TriggerAnimatorActive : public TriggerVolume {
  public:
    Ref<Animator> _Animator;
    Ref<AudioSource> _audioSource;
    const AudioClipDesc* _audioClip = nullptr;

    TriggerAnimatorActive() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// A source switched on (it plays as it is enabled); on the first level it is the wolf's howl.
class TriggerAudioEven : public TriggerVolume {
  public:
    Ref<AudioSource> _audioSourse;
    bool scene_1 = false;

    TriggerAudioEven() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// The bucket let go: it falls, with its sound.
class TriggerBashka : public TriggerVolume {
  public:
    Ref<Rigidbody> bashka;
    Ref<AudioSource> Audio;
    const AudioClipDesc* clip = nullptr;

    TriggerBashka() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
