/*
 * Acts on sounds and monsters through references that may be empty, which are skipped. A collider
 * entering SoundPlayer leads to PlaySound, directly or by way of a timed sequence; the other two
 * components set flags or halt what is running.
 */
#include "menus/sound_switches.h"

#include "platform/core/reflection.h"

namespace gloam {

void SoundController::MuteON() {
    setMuted(true);
}

void SoundController::MuteOff() {
    setMuted(false);
}

// Only the mute flag changes: playback is neither stopped nor restarted here.
void SoundController::setMuted(bool muted) {
    for (const Ref<AudioSource>& source : Audio)
        if (AudioSource* s = source.get()) s->mute = muted;
}

void SoundPlayer::onTriggerEnter(Collider&) {
    if (delayTime)
        startSequence(playAfterDelay());
    else
        PlaySound();
}

Sequence SoundPlayer::playAfterDelay() {
    co_await wait(timer);
    // The source is looked up after the wait, so one that is empty by then is passed over.
    PlaySound();
}

void SoundPlayer::PlaySound() {
    if (AudioSource* s = Audio.get()) s->play();
}

void StopSound::onEnable() {
    for (const Ref<ZombieAITown>& m : monster) {
        if (ZombieAITown* zombie = m.get()) {
            // Sequences are stopped as well as the component being disabled, so that no step still
            // waiting carries on later.
            zombie->stopAllSequences();
            zombie->setEnabled(false);
        }
    }
}

namespace {
const bool registered = [] {
    reflect<SoundController>("SoundController", [](TypeBuilder<SoundController>& t) {
        t.field("Audio", &SoundController::Audio)
            .op("MuteON", &SoundController::MuteON)
            .op("MuteOff", &SoundController::MuteOff);
    });
    reflect<SoundPlayer>("SoundPlayer", [](TypeBuilder<SoundPlayer>& t) {
        t.field("Audio", &SoundPlayer::Audio)
            .field("delayTime", &SoundPlayer::delayTime)
            .field("timer", &SoundPlayer::timer)
            .op("PlaySound", &SoundPlayer::PlaySound);
    });
    reflect<StopSound>("StopSound", [](TypeBuilder<StopSound>& t) { t.field("monster", &StopSound::monster); });
    return true;
}();
} // namespace

} // namespace gloam
