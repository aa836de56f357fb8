#pragma once
// The sack on a rope: the player walking in swings it, once.

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "triggers/trigger_volume.h"

namespace gloam {

struct AudioClipDesc;

class Switch : public TriggerVolume {
  public:
    Ref<gloam::Animator> meshok; // the sack; bool "num": swinging
    Ref<AudioSource> Audio;
    const AudioClipDesc* clip = nullptr;

    Switch() : TriggerVolume(kPlayer) {}

    // The sack's swing clip calls it as the swing ends.
    void Animator();

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
