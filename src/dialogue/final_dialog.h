#pragma once
// The ending: the car hidden, nine lines with their voices, and the black screen raised at a
// steady beat until the final panel shows (at once, through the skip button).

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

namespace gloam {

class FINAL_DIALOG : public Component {
  public:
    Ref<gloam::Text> _text;
    std::vector<const AudioClipDesc*> AudClip; // the nine voices
    Ref<AudioSource> _audioSource;             // on this object, taken at creation
    float stop = 0;                            // the black screen's beat, seconds
    ObjectRef BlackWindow;
    ObjectRef Car;
    std::vector<std::string> Dialog; // the nine terms
    std::vector<float> Stop;         // nine waits, seconds
    ObjectRef PanelBlakWin;          // the final panel

    void awake() override;
    // Shows the final panel; the dialogue goes on under it.
    void KeyPropustit();

    Sequence TextGame();
    Sequence Image();
};

// The girl's last line, in yellow, 3 s after she appears.
class GirlTalkingFinal : public Component {
  public:
    Ref<gloam::Text> Mytext;
    std::vector<std::string> TextID;
    std::vector<const AudioClipDesc*> TextVoice;
    Ref<AudioSource> MyAudio;

    void awake() override;

  private:
    Sequence speak();
};

} // namespace gloam
