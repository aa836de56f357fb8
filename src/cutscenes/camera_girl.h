#pragma once
// The girl's first conversation: ten lines with their voices and the girl's gestures, then the
// player is put back at the house with the girl beside him, and the game is saved.

#include <vector>
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class CheckPoint;

class CameraGirl : public Component {
  public:
    ObjectRef dialog;    // the subtitle object, with the text element
    ObjectRef DomUzasov; // the part of the level switched off at the end of the talk
    std::vector<std::string> textId;           // 10 terms
    std::vector<const AudioClipDesc*> voice;   // 10 clips
    std::vector<float> Stop;                   // 9 waits, seconds
    Ref<AudioSource> _audioSource;
    Ref<Animator> Girl; // disabled until the talk starts; "num" follows her lines
    Ref<gloam::CheckPoint> c;
    ObjectRef AudioSorse1;
    ObjectRef AudioSorse2;
    ObjectRef AudioSorse3;

    // The talk runs once, from when the object is first active.
    void start() override;

  private:
    Sequence talk();
};

} // namespace gloam
