/*
 * Registers the listener with reflection, without any fields, and holds the process-wide volume
 * and pause, which the audio system polls in its step rather than being told of a change.
 */
#include "platform/audio/audio_listener.h"

#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<AudioListener>("AudioListener", [](TypeBuilder<AudioListener>&) {});
const bool reset = registerStaticReset("AudioListener", [] { AudioListener::resetStatics(); });
} // namespace

void AudioListener::setVolume(float volume) {
    volume_ = mathf::clamp01(volume);
}

void AudioListener::resetStatics() {
    volume_ = 1;
    paused_ = false;
}

} // namespace gloam
