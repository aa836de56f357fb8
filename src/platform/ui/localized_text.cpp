/*
 * Copies the term's text into the Text on the same object, and checks late in each frame whether
 * the language or the term differs from what was last shown.
 */
#include "platform/ui/localized_text.h"

#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace gloam {

namespace {
const bool registered = reflect<LocalizedText>("LocalizedText", [](TypeBuilder<LocalizedText>& t) {
    t.term("term", &LocalizedText::term);
});
} // namespace

void LocalizedText::lateUpdate() {
    if (engine().localization().language() != shownLanguage_ || term != shownTerm_) refresh();
}

void LocalizedText::refresh() {
    // Without a label nothing is recorded as shown, so while the language or term differs
    // lateUpdate tries again and finds a Text added later.
    Text* label = getComponent<Text>();
    if (!label) {
        logDebug(object().name(), ": LocalizedText without a Text beside it");
        return;
    }
    const Localization& texts = engine().localization();
    label->text = texts.text(term);
    shownLanguage_ = texts.language();
    shownTerm_ = term;
}

} // namespace gloam
