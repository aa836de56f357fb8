#pragma once
// Sound: the device voices go to (a silent, logging one until the program installs another) and
// the step that moves every playing source on, once a frame after the sequences have resumed, by
// the frame's scaled time. The listener's master volume and pause reach the device from here.

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/engine_system.h"

namespace gloam {

class AudioSource;
class Engine;
class NullAudioDevice;

class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }
    // Null puts the silent device back. Voices already playing are not moved over.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // The silent device and its log, or null while another device plays.
    NullAudioDevice* nullDevice();

    VoiceId newVoice() { return nextVoice_++; }
    void add(AudioSource& source);
    void remove(AudioSource& source);

    void afterSequences() override;

  private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    bool holes_ = false;
    VoiceId nextVoice_ = 1;
    float sentMaster_ = 1;
    bool sentPaused_ = false;
};

} // namespace gloam
