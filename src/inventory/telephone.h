#pragma once
// The telephone of the second level: picked up, it plays the phone call line by line with
// subtitles, the caller in white and the voice on the line in yellow, then saves the end of the
// level and shows the closing panel. The controls stay hidden from the first line on.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace gloam {

class AnimationEvenStrit_1;
class AudioSource;
class DialogText;
class Instruktion;
class Inventar;
struct AudioClipDesc;

class Telephone : public Component {
  public:
    // One line of the call: its subtitle term and colour, then the pause before the next one.
    struct Line {
        const char* term;   // null: the subtitle stays as it is
        std::int32_t color; // 1 yellow, 0 white
        float wait;         // seconds
    };
    static constexpr float kVoiceVolume = 0.7f;
    // The call, in order; line i plays _clipDialog[i].
    static constexpr std::array<Line, 12> kCall{{
        {"id_30", 0, 2.8f},
        {"id_31", 1, 4},
        {"id_32", 0, 3},
        {"id_33", 1, 4},
        {"id_34", 0, 3},
        {"id_35", 1, 5},
        {"id_36", 0, 2},
        {"id_37", 1, 5},
        {"id_38", 0, 3},
        {"id_39", 1, 5.5f},
        {"id_48", 0, 2},
        {nullptr, 0, 3},
    }};

    Ref<DialogText> dialog;
    ObjectRef PanelToBeContinue;
    Ref<Inventar> _inventar;
    ObjectRef MusikScene;
    Ref<AudioSource> _audioZvonok;
    std::vector<const AudioClipDesc*> _clipDialog; // one voice per line of the call
    Ref<AudioSource> _myAudioSourse;               // on this object, found at creation
    Ref<AnimationEvenStrit_1> checkPoint;
    Ref<Instruktion> inst; // found by tag when not authored

    // Picking up starts the call: the telephone object is activated for the first time.
    void awake() override;

    Sequence Conversation();

  private:
    void say(std::size_t line);
};

} // namespace gloam
