/*
 * Routes the clip events that arrive on the model: the end of idling starts the zombie's Patrol as
 * a sequence of this component, the end of an attack is a plain call on the zombie, and the audio
 * events play three clips through the source found in awake. Without a zombie or a source the
 * event does nothing.
 */
#include "enemies/zombie_animation_even.h"

#include "enemies/zombie_ai_town.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<ZombieAnimationEven>("ZombieAnimationEven", [](TypeBuilder<ZombieAnimationEven>& t) {
    t.field("Zombie", &ZombieAnimationEven::Zombie)
        .field("_audioClip1", &ZombieAnimationEven::_audioClip1)
        .field("_audioClip2", &ZombieAnimationEven::_audioClip2)
        .field("_audioClip3", &ZombieAnimationEven::_audioClip3)
        .field("volume_1", &ZombieAnimationEven::volume_1)
        .field("volume_2", &ZombieAnimationEven::volume_2)
        .field("volume_3", &ZombieAnimationEven::volume_3)
        .op("EvenEndIdle", &ZombieAnimationEven::EvenEndIdle)
        .op("EvenEndAtak", &ZombieAnimationEven::EvenEndAtak)
        .op("AudioEven_1", &ZombieAnimationEven::AudioEven_1)
        .op("AudioEven_2", &ZombieAnimationEven::AudioEven_2)
        .op("AudioEven_3", &ZombieAnimationEven::AudioEven_3);
});
} // namespace

void ZombieAnimationEven::awake() { _audioSourse = getComponent<AudioSource>(); }

void ZombieAnimationEven::EvenEndIdle() {
    if (ZombieAITown* zombie = Zombie.get()) startSequence(zombie->Patrol());
}

// The zombie decides by distance whether a chase follows, so this event may change nothing.
void ZombieAnimationEven::EvenEndAtak() {
    if (ZombieAITown* zombie = Zombie.get()) zombie->EvenEndAttack();
}

void ZombieAnimationEven::AudioEven_1() { playOneShot(_audioClip1, volume_1); }
void ZombieAnimationEven::AudioEven_2() { playOneShot(_audioClip2, volume_2); }
void ZombieAnimationEven::AudioEven_3() { playOneShot(_audioClip3, volume_3); }

// The volumes default to 0, so a clip needs its own volume set as well to be heard.
void ZombieAnimationEven::playOneShot(const AudioClipDesc* clip, float volumeScale) {
    if (AudioSource* source = _audioSourse.get()) source->playOneShot(clip, volumeScale);
}

} // namespace gloam
