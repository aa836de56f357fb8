#pragma once
// The ears of the scene (on the camera). The master volume and the pause are process-wide: they
// hold across scenes, and the static reset returns them to full volume, unpaused.

#include "platform/core/component.h"

namespace gloam {

class AudioListener : public Component {
  public:
    // Every sound is played at this share of its volume; clamped to [0, 1].
    static float volume() { return volume_; }
    static void setVolume(float volume);
    // Holds every sound where it is while set.
    static bool paused() { return paused_; }
    static void setPaused(bool paused) { paused_ = paused; }
    static void resetStatics();

  private:
    static inline float volume_ = 1;
    static inline bool paused_ = false;
};

} // namespace gloam
