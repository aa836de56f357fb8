/*
 * Shows a localized line with its voice clip and clears it after the clip's length, using a
 * sequence to wait in between. CarutineTextActive marks a running line, and line_ holds the handle
 * that CarutineControle() needs to stop it before the next one starts.
 */
#include "inventory/dialog_text.h"

#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gloam {

void DialogText::awake() {
    myText = getComponent<Text>();
    _audioSourse = getComponent<AudioSource>();
}

void DialogText::setText(std::string text) {
    if (myText) myText->text = std::move(text);
}

void DialogText::CarutineControle(std::string term, const AudioClipDesc* clip) {
    // A stopped sequence never reaches its own clean-up, so text and voice are cleared here.
    if (CarutineTextActive) {
        stopSequence(line_);
        setText({});
        if (_audioSourse) _audioSourse->stop();
    }
    startLine(std::move(term), clip);
}

void DialogText::startLine(std::string term, const AudioClipDesc* clip) {
    line_ = startSequence(ShowText(std::move(term), clip));
}

Sequence DialogText::ShowText(std::string term, const AudioClipDesc* clip) {
    CarutineTextActive = true;
    setText(engine().localization().text(term));
    if (_audioSourse && !_audioSourse->isPlaying()) _audioSourse->playOneShot(clip);
    // A clip of length 2.5 keeps the text for 2.5; without a clip the wait is 0.
    co_await wait(clip ? clip->length : 0.0f);
    setText({});
    CarutineTextActive = false;
}

void DialogText::TextNull() {
    setText({});
    CarutineTextActive = false;
}

// Starts no sequence and leaves CarutineTextActive alone, so the text stays until another call
// changes it.
void DialogText::DialogTelephone(std::string term, std::int32_t color) {
    setText(engine().localization().text(term));
    if (myText) myText->color = color != 0 ? Color{1, 0.92f, 0.016f, 1} : Color::white();
}

namespace {
const bool registered = reflect<DialogText>("DialogText", [](TypeBuilder<DialogText>& t) {
    t.field("CarutineTextActive", &DialogText::CarutineTextActive).op("TextNull", &DialogText::TextNull);
});
} // namespace

} // namespace gloam
