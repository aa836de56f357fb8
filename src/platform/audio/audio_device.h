#pragma once
// Where sound goes: the audio system tells a device which voices start, change and stop. The
// engine keeps time itself (in scaled game time), so a device only makes noise; the null device
// makes none and keeps a log instead.

#include <cstdint>
#include <string_view>

namespace gloam {

struct AudioClipDesc;

using VoiceId = std::uint32_t;

// How a voice sounds; it can change while it plays.
struct VoiceLevel {
    float volume = 1; // the source's volume times the one-shot's scale (muted: still told, not heard)
    float pitch = 1;
    bool muted = false;
    bool loop = false;
};

struct VoiceStart {
    VoiceId voice = 0;
    const AudioClipDesc* clip = nullptr;
    std::string_view source; // the source's object, by name
    VoiceLevel level;
    bool oneShot = false;
    double time = 0; // game time
};

enum class VoiceEnd { Stopped, Finished };

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void start(const VoiceStart& v) = 0;
    virtual void stop(VoiceId voice, VoiceEnd how, double time) = 0;
    virtual void change(VoiceId voice, const VoiceLevel& level) = 0;
    virtual void pause(VoiceId voice, bool paused) = 0;
    virtual void seek(VoiceId voice, float seconds) = 0;
    // The listener's master volume and pause, applied on top of every voice.
    virtual void setMaster(float volume, bool paused) = 0;
};

} // namespace gloam
