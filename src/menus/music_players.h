#pragma once
// The level's music and the master volume: the cross-fade to the horror track, the panel that
// silences the level's sound objects while it is open, and the volume slider of the settings.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/slider.h"

namespace gloam {

// The T key fades the ambient track out and the horror track in.
class MusikControl : public Component {
  public:
    Ref<AudioSource> _fonHorror;
    Ref<AudioSource> _fonSound;
    bool activeHorror = false; // authored, never read

    void update() override;
    // One cross-fade; each call starts another alongside any still running.
    Sequence MusicHorror();
};

// On a panel: while it is open the level's sound objects are switched off.
class MusicController : public Component {
  public:
    std::vector<Ref<AudioSource>> AllUdiosorse; // authored, never read
    ObjectRef Zvuki;

    void onEnable() override;
    void onDisable() override;
};

// The master volume, from the settings' slider (0 to 1).
class AudioManager : public Component {
  public:
    Ref<Slider> audioVolume;

    void SetListenerVolume();
    void ApplySettings();
};

} // namespace gloam
