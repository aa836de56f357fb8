#pragma once
// On a street zombie's model, which plays its clips: passes the clips' events on to the zombie
// and plays the model's own sounds.

#include "platform/core/component.h"

namespace gloam {

class AudioSource;
class ZombieAITown;
struct AudioClipDesc;

class ZombieAnimationEven : public Component {
  public:
    Ref<ZombieAITown> Zombie;
    const AudioClipDesc* _audioClip1 = nullptr;
    const AudioClipDesc* _audioClip2 = nullptr;
    const AudioClipDesc* _audioClip3 = nullptr;
    float volume_1 = 0; // volume scale of each clip
    float volume_2 = 0;
    float volume_3 = 0;

    void awake() override;

    // Animation events.
    // The zombie's patrol, run by this component: it goes on while the zombie's own object is off.
    void EvenEndIdle();
    void EvenEndAtak();
    void AudioEven_1();
    void AudioEven_2();
    void AudioEven_3();

  private:
    void playOneShot(const AudioClipDesc* clip, float volumeScale);

    Ref<AudioSource> _audioSourse;
};

} // namespace gloam
