#pragma once
// Small switches for the level's sounds: a group muted and unmuted by the controls, a volume that
// plays a sound when something walks in (at once or after a delay), and a switch that stops a
// group of town monsters for good.

#include <vector>

#include "enemies/zombie_ai_town.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class SoundController : public Component {
  public:
    std::vector<Ref<AudioSource>> Audio;

    void MuteON();
    void MuteOff();

  private:
    void setMuted(bool muted);
};

class SoundPlayer : public Component {
  public:
    Ref<AudioSource> Audio;
    bool delayTime = false;
    float timer = 0; // seconds

    // Every entry schedules its own play: two entries within the delay play the sound twice.
    void onTriggerEnter(Collider& other) override;
    void PlaySound();

  private:
    Sequence playAfterDelay();
};

class StopSound : public Component {
  public:
    std::vector<Ref<ZombieAITown>> monster;

    // Each time it is enabled; a stopped monster is never started again from here.
    void onEnable() override;
};

} // namespace gloam
