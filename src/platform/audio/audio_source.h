#pragma once
// A sound source on an object: its clip played (once or looping), paused and stopped, and one-shots
// of any clip layered over it. A clip plays for its length divided by the pitch, in scaled game
// time, so a time scale of 0 (the pause menu) holds every sound where it is.
//
// With `playOnAwake` the clip starts each time the source becomes enabled and active in the
// hierarchy; disabling the source or deactivating its object stops everything it plays. Changing
// `clip` while it plays stops it (at the next audio step). A muted source goes on playing, unheard.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/unit_float.h"
#include "platform/core/component.h"

namespace gloam {

struct AudioClipDesc;

class AudioSource : public Component {
  public:
    const AudioClipDesc* clip = nullptr;
    UnitFloat volume = 1.0f;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false; // content marks the sources that start by themselves
    float spatialBlend = 0;   // 0 flat, 1 fully placed in the world; kept for the device

    // Plays `clip` from its start (again, if it was playing). Ignored, with a debug line, while the
    // source is disabled or inactive, or without a clip.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // Holds the clip and the one-shots that are playing; one-shots started later still play.
    void pause();
    void unPause();
    void playOneShot(const AudioClipDesc* oneShot, float volumeScale = 1);
    // The clip or a one-shot is playing (and not paused).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing. Setting it seeks the playing clip.
    float time() const;
    void setTime(float seconds);

    // The audio system's step: moves the voices on by `seconds` of game time.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    struct Voice {
        VoiceId id = 0;
        const AudioClipDesc* clip = nullptr;
        double position = 0;
        float scale = 1;
        std::uint64_t startFrame = 0; // a voice starts counting the frame after it began
        VoiceLevel sent;
        bool paused = false;
    };

    VoiceLevel level(const Voice& v, bool looping) const;
    void begin(Voice& v, const AudioClipDesc* c, float scale, bool oneShot);
    void end(const Voice& v, VoiceEnd how);
    // Moves a voice on; true when it has reached its end.
    bool step(Voice& v, double seconds, bool looping, std::uint64_t frame) const;

    Voice main_;
    bool mainPlaying_ = false;
    std::vector<Voice> oneShots_;
};

} // namespace gloam
