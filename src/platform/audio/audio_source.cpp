/*
 * Turns play, stop and pause calls into voices on the audio device and counts each voice's
 * position itself, since the device reports nothing back. Enabling a source adds it to the audio
 * system, whose step calls advance(); disabling it stops its voices and takes it out again. One
 * main voice carries the clip and a list carries the one-shots, and both kinds go through begin(),
 * step() and end(). A voice remembers the level last sent, so the device hears of volume, pitch,
 * mute or loop only when one has changed.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

// Lets reflection treat the clamped volume as a plain float. The write goes through UnitFloat's
// assignment, so 1.5 is stored as 1; a value that is refused leaves the member as it was.
template <> struct FieldTraits<UnitFloat> {
    static const ValueType& type() { return FieldTraits<float>::type(); }
    static Value get(UnitFloat v) { return static_cast<float>(v); }
    static bool set(UnitFloat& m, const Value& v) {
        float f = 0;
        if (!FieldTraits<float>::set(f, v)) return false;
        m = f;
        return true;
    }
};

namespace {

// Summed frame times round: a 2.5 s clip started at a frame ends 125 frames of 0.02 s later.
constexpr double kTolerance = 1e-6;

const bool registered = reflect<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend);
    t.op("play", &AudioSource::play).op("stop", &AudioSource::stop).op("pause", &AudioSource::pause);
});

} // namespace

void AudioSource::onEnable() {
    engine().audio().add(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // The voices must end here, because a removed source is no longer advanced and nothing would
    // finish them later.
    stop();
    engine().audio().remove(*this);
}

VoiceLevel AudioSource::level(const Voice& v, bool looping) const {
    return {volume * v.scale, pitch, mute, looping};
}

// Overwrites the slot with a fresh voice, so the position returns to 0 and an earlier pause is
// forgotten. A voice still playing in the slot has to be ended first, or its id is lost while the
// device goes on sounding it.
void AudioSource::begin(Voice& v, const AudioClipDesc* c, float scale, bool oneShot) {
    AudioSystem& audio = engine().audio();
    v = Voice{};
    v.id = audio.newVoice();
    v.clip = c;
    v.scale = scale;
    v.startFrame = engine().time().frameCount();
    v.sent = level(v, oneShot ? false : loop);
    audio.device().start({v.id, c, object().name(), v.sent, oneShot, engine().time().time()});
}

void AudioSource::end(const Voice& v, VoiceEnd how) {
    engine().audio().device().stop(v.id, how, engine().time().time());
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logDebug(object().name(), ": cannot play a disabled or inactive audio source");
        return;
    }
    if (!clip) {
        logDebug(object().name(), ": audio source has no clip to play");
        return;
    }
    if (mainPlaying_) end(main_, VoiceEnd::Stopped);
    begin(main_, clip, 1, false);
    mainPlaying_ = true;
}

void AudioSource::stop() {
    if (mainPlaying_) end(main_, VoiceEnd::Stopped);
    mainPlaying_ = false;
    for (const Voice& v : oneShots_)
        end(v, VoiceEnd::Stopped);
    oneShots_.clear();
}

void AudioSource::pause() {
    AudioDevice& device = engine().audio().device();
    auto hold = [&](Voice& v) {
        // The flag keeps a second pause() from reaching the device again for the same voice.
        if (v.paused) return;
        v.paused = true;
        device.pause(v.id, true);
    };
    if (mainPlaying_) hold(main_);
    for (Voice& v : oneShots_)
        hold(v);
}

void AudioSource::unPause() {
    AudioDevice& device = engine().audio().device();
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        device.pause(v.id, false);
    };
    if (mainPlaying_) resume(main_);
    for (Voice& v : oneShots_)
        resume(v);
}

void AudioSource::playOneShot(const AudioClipDesc* oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        logDebug(object().name(), ": cannot play a one-shot on a disabled or inactive audio source");
        return;
    }
    if (!oneShot) {
        logDebug(object().name(), ": playOneShot without a clip");
        return;
    }
    oneShots_.emplace_back();
    begin(oneShots_.back(), oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    if (mainPlaying_ && !main_.paused) return true;
    for (const Voice& v : oneShots_)
        if (!v.paused) return true;
    return false;
}

float AudioSource::time() const {
    return mainPlaying_ ? static_cast<float>(main_.position) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (!mainPlaying_) {
        logDebug(object().name(), ": setting the time of an audio source that is not playing");
        return;
    }
    // Held within the playing clip: asking for 5 s in a 3 s clip gives 3 s, and the next step that
    // counts ends it, or wraps it when it loops.
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length));
    engine().audio().device().seek(main_.id, static_cast<float>(main_.position));
}

bool AudioSource::step(Voice& v, double seconds, bool looping, std::uint64_t frame) const {
    // The frame a voice starts in is not counted: begun in frame 10, it first moves in frame 11.
    if (v.paused || v.startFrame == frame) return false;
    // The sign of the pitch is dropped: -2 moves the position on at twice the speed, and 0 holds
    // it.
    v.position += seconds * std::fabs(pitch);
    const double length = v.clip->length;
    if (v.position + kTolerance < length) return false;
    if (looping && length > 0) {
        // Keeps the overshoot, so loops do not drift: 2.03 s into a 2 s clip becomes 0.03 s. A
        // clip of length 0 must not get here, as fmod would give NaN; it ends instead.
        v.position = std::fmod(v.position, length);
        return false;
    }
    v.position = length;
    return true;
}

void AudioSource::advance(float seconds) {
    const std::uint64_t frame = engine().time().frameCount();
    AudioDevice& device = engine().audio().device();
    auto tell = [&](Voice& v, bool looping) {
        const VoiceLevel now = level(v, looping);
        if (now.volume != v.sent.volume || now.pitch != v.sent.pitch || now.muted != v.sent.muted ||
            now.loop != v.sent.loop) {
            v.sent = now;
            device.change(v.id, now);
        }
    };
    // Checked before stepping, so a replaced clip is reported as stopped and not as finished.
    // One-shots keep their own clip and play on.
    if (mainPlaying_ && main_.clip != clip) {
        end(main_, VoiceEnd::Stopped);
        mainPlaying_ = false;
    }
    if (mainPlaying_) {
        if (step(main_, seconds, loop, frame)) {
            end(main_, VoiceEnd::Finished);
            mainPlaying_ = false;
        } else {
            tell(main_, loop);
        }
    }
    // The index moves on only when a voice stays, since erasing one brings the next into the same
    // slot.
    for (std::size_t i = 0; i < oneShots_.size();) {
        if (step(oneShots_[i], seconds, false, frame)) {
            end(oneShots_[i], VoiceEnd::Finished);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            tell(oneShots_[i++], false);
        }
    }
}

} // namespace gloam
