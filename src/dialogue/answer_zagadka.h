#pragma once
// One of the storyteller's answer buttons: it shows the answer it was dealt and, clicked, has
// it judged.

#include <string>

#include "platform/core/component.h"

namespace gloam {

class SkazachnikTalk;

class AnswerZagadka : public Component {
  public:
    std::string id;     // the answer's localization term
    bool hasID = false; // dealt for the current riddle
    Ref<SkazachnikTalk> Skazachnik;

    // Labels the button with its answer (the text element among its children).
    void onEnable() override;
    // Hiding the buttons after an answer frees them for the next riddle's deal.
    void onDisable() override;
    // Right when the term equals any of the storyteller's right answers, whichever riddle it is.
    void CheckAnsver();
};

} // namespace gloam
