/*
 * Drives the level's sound from three components that do not call each other. MusikControl starts
 * a sequence on a key press, which shifts two volumes step by step over time. MusicController
 * keeps an object's active state opposite to its own enabled state, and AudioManager copies a
 * slider's value to the listener's volume when asked.
 */
#include "menus/music_players.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace gloam {

namespace {
// Each step moves both volumes by a growing amount (0, 0.01, 0.02 ...), so well before the
// last step the horror track is at full volume and the ambient one silent.
constexpr float kFadeStepSeconds = 0.01f;
constexpr float kFadeGrowth = 0.01f;
constexpr float kFadeLastChange = 0.5f;
} // namespace

void MusikControl::update() {
    if (engine().input().keyDown(Key::T)) startSequence(MusicHorror());
}

Sequence MusikControl::MusicHorror() {
    // The amounts add up quickly: 0 to 0.14 come to 1.05, so a track that starts at 0 passes full
    // volume at the fifteenth step.
    for (float i = 0; i <= kFadeLastChange; i += kFadeGrowth) {
        // Both sources are looked up anew at each step, and a missing one does not hold up the
        // other's fade.
        if (AudioSource* horror = _fonHorror.get()) horror->volume += i;
        if (AudioSource* ambient = _fonSound.get()) ambient->volume -= i;
        co_await wait(kFadeStepSeconds);
    }
}

void MusicController::onEnable() {
    if (SceneObject* sounds = Zvuki.get()) sounds->setActive(false);
}

// Switches the objects on whatever their state was before the panel opened.
void MusicController::onDisable() {
    if (SceneObject* sounds = Zvuki.get()) sounds->setActive(true);
}

void AudioManager::SetListenerVolume() {
    // Without a slider the listener keeps the volume it has.
    if (const Slider* slider = audioVolume.get()) AudioListener::setVolume(slider->value);
}

void AudioManager::ApplySettings() {
    SetListenerVolume();
}

namespace {
const bool registered = [] {
    reflect<MusikControl>("MusikControl", [](TypeBuilder<MusikControl>& t) {
        t.field("_fonHorror", &MusikControl::_fonHorror)
            .field("_fonSound", &MusikControl::_fonSound)
            .field("activeHorror", &MusikControl::activeHorror);
    });
    reflect<MusicController>("MusicController", [](TypeBuilder<MusicController>& t) {
        t.field("AllUdiosorse", &MusicController::AllUdiosorse).field("Zvuki", &MusicController::Zvuki);
    });
    reflect<AudioManager>("AudioManager", [](TypeBuilder<AudioManager>& t) {
        t.field("audioVolume", &AudioManager::audioVolume)
            .op("SetListenerVolume", &AudioManager::SetListenerVolume)
            .op("ApplySettings", &AudioManager::ApplySettings);
    });
    return true;
}();
} // namespace

} // namespace gloam
