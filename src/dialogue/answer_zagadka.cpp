/*
 * Joins a riddle's answer button to the SkazachnikTalk that deals its term. The term must be in id
 * before the button is enabled, since onEnable reads it for the label. A click goes back through
 * CheckAnsver to RightAnswer or buttonNo.
 */
#include "dialogue/answer_zagadka.h"

#include <algorithm>

#include "dialogue/skazachnik_talk.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/ui/graphic.h"

namespace gloam {

void AnswerZagadka::onEnable() {
    if (Text* label = getComponentInChildren<Text>(true)) label->text = engine().localization().text(id);
}

void AnswerZagadka::onDisable() {
    hasID = false;
}

void AnswerZagadka::CheckAnsver() {
    SkazachnikTalk* storyteller = Skazachnik.get();
    // With no storyteller linked, the click does nothing.
    if (!storyteller) return;
    const auto& right = storyteller->RightAnswers;
    if (std::find(right.begin(), right.end(), id) != right.end())
        storyteller->RightAnswer();
    else
        storyteller->buttonNo();
}

namespace {
const bool registered = reflect<AnswerZagadka>("AnswerZagadka", [](TypeBuilder<AnswerZagadka>& t) {
    t.field("id", &AnswerZagadka::id)
        .field("hasID", &AnswerZagadka::hasID)
        .field("Skazachnik", &AnswerZagadka::Skazachnik)
        .op("CheckAnsver", &AnswerZagadka::CheckAnsver);
});
} // namespace

} // namespace gloam
