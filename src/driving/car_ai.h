#pragma once
// The passenger of the night drive: eight lines with their subtitles on a fixed schedule, and
// alongside them the black overlay and, later, the black panel that ends the scene. The skip
// control shows that panel at once; the lines go on regardless.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

namespace gloam {

struct AudioClipDesc;

class Car_AI : public Component {
  public:
    Ref<Text> _text;
    std::vector<const AudioClipDesc*> AudClip; // the eight voices, in speaking order
    Ref<AudioSource> _audioSource;             // taken from this object
    const AudioClipDesc* ButtonClick = nullptr;
    float stop = 0; // seconds between the overlay's steps
    std::vector<ObjectRef> images;
    ObjectRef BlackWindow;
    ObjectRef PanelBlakWin;

    void start() override;

    void KeyPropustit();
    void AudioButtonClick();

  private:
    Sequence TextGame();
    Sequence Image();
};

} // namespace gloam
