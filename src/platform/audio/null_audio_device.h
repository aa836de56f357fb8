#pragma once
// The device of headless runs: silent, it logs every start and stop with the clip, the source's
// object, the volume and the game time, and keeps the voices that are sounding. The scenario
// runner's transcript and the tests read it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"

namespace gloam {

struct AudioLogEntry {
    enum class Kind { Play, Stop, Finish } kind = Kind::Play;
    std::string clip;
    std::string source;
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    bool muted = false;
    double time = 0;
};

class NullAudioDevice : public AudioDevice {
  public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        std::string source;
        VoiceLevel level;
        bool oneShot = false;
        bool paused = false;
        float seekedTo = -1; // the last seek, if any
    };

    void start(const VoiceStart& v) override;
    void stop(VoiceId voice, VoiceEnd how, double time) override;
    void change(VoiceId voice, const VoiceLevel& level) override;
    void pause(VoiceId voice, bool paused) override;
    void seek(VoiceId voice, float seconds) override;
    void setMaster(float volume, bool paused) override;

    const std::vector<AudioLogEntry>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* voice(VoiceId id) const;
    // The sounding voices of a source's object, by name.
    std::size_t voicesOf(std::string_view source) const;
    float masterVolume() const { return masterVolume_; }
    bool masterPaused() const { return masterPaused_; }

  private:
    std::vector<AudioLogEntry> log_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
};

} // namespace gloam
