/*
 * Keeps a list of the sounding voices beside a log of their starts and ends. start() adds to both,
 * stop() logs the end and drops the voice from the list, and change(), pause() and seek() touch
 * only the list. An id that is not in the list is ignored.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>

#include "platform/content/asset_catalogue.h"

namespace gloam {

namespace {
// A template so that the const lookup in voice() can share it. The pointer holds only until a
// voice is next added or erased.
template <class Voices> auto* findVoice(Voices& voices, VoiceId id) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](const auto& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
}
} // namespace

void NullAudioDevice::start(const VoiceStart& v) {
    Voice voice;
    voice.id = v.voice;
    voice.clip = v.clip ? v.clip->name : std::string();
    // The source arrives as a view, so its text is copied: the voice and the log outlast this
    // call.
    voice.source = std::string(v.source);
    voice.level = v.level;
    voice.oneShot = v.oneShot;
    log_.push_back({AudioLogEntry::Kind::Play, voice.clip, voice.source, v.level.volume, v.oneShot,
                    v.level.loop, v.level.muted, v.time});
    voices_.push_back(std::move(voice));
}

void NullAudioDevice::stop(VoiceId id, VoiceEnd how, double time) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // Logged before the erase destroys the names, with the level last told: a voice started at 1
    // and lowered to 0.5 ends at 0.5 in the log.
    log_.push_back({how == VoiceEnd::Finished ? AudioLogEntry::Kind::Finish : AudioLogEntry::Kind::Stop,
                    it->clip, it->source, it->level.volume, it->oneShot, it->level.loop, it->level.muted,
                    time});
    voices_.erase(it);
}

void NullAudioDevice::change(VoiceId id, const VoiceLevel& level) {
    if (Voice* v = findVoice(voices_, id)) v->level = level;
}

void NullAudioDevice::pause(VoiceId id, bool paused) {
    if (Voice* v = findVoice(voices_, id)) v->paused = paused;
}

void NullAudioDevice::seek(VoiceId id, float seconds) {
    if (Voice* v = findVoice(voices_, id)) v->seekedTo = seconds;
}

void NullAudioDevice::setMaster(float volume, bool paused) {
    masterVolume_ = volume;
    masterPaused_ = paused;
}

const NullAudioDevice::Voice* NullAudioDevice::voice(VoiceId id) const {
    return findVoice(voices_, id);
}

std::size_t NullAudioDevice::voicesOf(std::string_view source) const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }));
}

} // namespace gloam
