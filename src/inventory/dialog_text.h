#pragma once
// The text line: a localized line on screen with its voice clip, cleared when the clip ends.

#include <cstdint>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace gloam {

class DialogText : public Component {
  public:
    bool CarutineTextActive = false; // a line is showing
    Text* myText = nullptr;          // on the same object
    AudioSource* _audioSourse = nullptr;

    void awake() override;

    // Shows a line, replacing a running one and its voice.
    void CarutineControle(std::string term, const AudioClipDesc* clip);
    // The timed line itself; while the source still plays, the text shows without the clip.
    Sequence ShowText(std::string term, const AudioClipDesc* clip);
    // Clears the text; a running line's sequence goes on.
    void TextNull();
    void DialogTelephone(std::string term, std::int32_t color);

    // Starts ShowText as this line's own sequence.
    void startLine(std::string term, const AudioClipDesc* clip);

  private:
    void setText(std::string text);
    SequenceHandle line_;
};

} // namespace gloam
