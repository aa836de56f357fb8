/*
 * Hands the listener's master volume and pause to the device when they differ from those last
 * sent, then moves the registered sources on by the scaled frame time. Sources add and remove
 * themselves as they are enabled and disabled.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"

namespace gloam {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), device_(std::make_unique<NullAudioDevice>()) {
    sources_.reserve(256);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The step sends only changes, so a new device must be told the current master here.
    device_->setMaster(sentMaster_, sentPaused_);
}

NullAudioDevice* AudioSystem::nullDevice() {
    return dynamic_cast<NullAudioDevice*>(device_.get());
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    *it = nullptr;
    // Emptying the slot instead of erasing it keeps iterators valid if a source is removed during
    // the walk in afterSequences(), which clears the holes afterwards.
    holes_ = true;
}

void AudioSystem::afterSequences() {
    const float master = AudioListener::volume();
    const bool paused = AudioListener::paused();
    if (master != sentMaster_ || paused != sentPaused_) {
        sentMaster_ = master;
        sentPaused_ = paused;
        device_->setMaster(master, paused);
    }
    // A paused listener steps by 0 rather than skipping the sources, so a changed clip or level is
    // still noticed.
    const float dt = paused ? 0.0f : engine_.time().deltaTime();
    for (AudioSource* s : sources_)
        if (s) s->advance(dt);
    if (holes_) {
        std::erase(sources_, nullptr);
        holes_ = false;
    }
}

} // namespace gloam
