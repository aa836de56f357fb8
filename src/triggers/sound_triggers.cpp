/*
 * Plays or switches on a sound when the player enters, along with an animation, a falling body or
 * a record in SaveItems. The volumes keep the base class's default end, so each destroys its own
 * object after firing. Steps are independent: a missing reference skips its own step and the
 * others still run.
 */
#include "triggers/sound_triggers.h"

#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr std::string_view kInteractTag = "Interact";
} // namespace

void triggerBloodDog::fire(Collider&) {
    // Recorded before the references are used, so the event counts even if the dog has no
    // controller or sound.
    SaveItems::triggerDogBlooding = true;
    enable(_Animator.get());
    playOneShot(_audioSource, _audioClip);
}

namespace {
const bool triggerBloodDogRegistered =
    reflect<triggerBloodDog>("triggerBloodDog", [](TypeBuilder<triggerBloodDog>& t) {
        t.field("_Animator", &triggerBloodDog::_Animator)
            .field("_audioSource", &triggerBloodDog::_audioSource)
            .field("_audioClip", &triggerBloodDog::_audioClip);
    });
} // namespace

void TriggerAnimatorActive::fire(Collider&) {
    // The tag tested is the volume's own, not that of the collider that entered, which has already
    // passed the player filter.
    if (!object().compareTag(kInteractTag)) enable(_Animator.get());
    playOneShot(_audioSource, _audioClip);
}

namespace {
const bool triggerAnimatorActiveRegistered =
    reflect<TriggerAnimatorActive>("TriggerAnimatorActive", [](TypeBuilder<TriggerAnimatorActive>& t) {
        t.field("_Animator", &TriggerAnimatorActive::_Animator)
            .field("_audioSource", &TriggerAnimatorActive::_audioSource)
            .field("_audioClip", &TriggerAnimatorActive::_audioClip);
    });
} // namespace

void TriggerAudioEven::fire(Collider&) {
    // The flag decides only whether the event is recorded; the source is switched on either way.
    if (scene_1) SaveItems::triggerVulfAudio = true;
    enable(_audioSourse.get());
}

namespace {
const bool triggerAudioEvenRegistered =
    reflect<TriggerAudioEven>("TriggerAudioEven", [](TypeBuilder<TriggerAudioEven>& t) {
        t.field("_audioSourse", &TriggerAudioEven::_audioSourse).field("scene_1", &TriggerAudioEven::scene_1);
    });
} // namespace

void TriggerBashka::fire(Collider&) {
    // Leaving kinematic mode hands the body to physics, which lets it drop from where it hangs.
    if (Rigidbody* body = bashka.get()) body->setKinematic(false);
    else skipped("no bashka to let fall");
    playOneShot(Audio, clip);
}

namespace {
const bool triggerBashkaRegistered = reflect<TriggerBashka>("TriggerBashka", [](TypeBuilder<TriggerBashka>& t) {
    t.field("bashka", &TriggerBashka::bashka).field("Audio", &TriggerBashka::Audio).field("clip", &TriggerBashka::clip);
});
} // namespace

} // namespace gloam
