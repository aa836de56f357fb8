/*
 * Runs the ending as sequences that share no clock: awake starts TextGame, which steps through
 * lines, voices and waits, and Image, which counts black-screen beats up to the final panel.
 * Neither waits for the other, so the waits in Stop and the beat in stop have to be tuned
 * together. GirlTalkingFinal is a separate component with its own single timed line.
 */
#include "dialogue/final_dialog.h"

#include "inventory/player_link.h"
#include "platform/content/asset_catalogue.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
constexpr int kBeatsBeforePanel = 7; // after the first beat's wait: the panel comes on the eighth
constexpr float kGirlBefore = 3, kGirlShown = 3;
const Color kGirlYellow{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};

// Line k speaks Dialog[k] with AudClip[k] and waits Stop[k + 1]; the last waits Stop[4] again.
constexpr std::size_t kLineWaits[] = {1, 2, 3, 4, 5, 6, 7, 8, 4};

using player_link::activate;
} // namespace

void FINAL_DIALOG::awake() {
    _audioSource = getComponent<AudioSource>();
    startSequence(TextGame());
    startSequence(Image());
}

// Image calls this too, so after a skip the panel is activated again when the beats run out.
void FINAL_DIALOG::KeyPropustit() {
    activate(PanelBlakWin);
}

Sequence FINAL_DIALOG::TextGame() {
    activate(Car, false);
    co_await wait(Stop.empty() ? 0 : Stop[0]);
    // A missing term, voice or wait does not end the loop: the previous text stays up, the voice
    // is skipped or the wait is zero. With all nine waits present, the dialogue lasts the sum of
    // Stop plus Stop[4] once more.
    for (std::size_t line = 0; line < std::size(kLineWaits); ++line) {
        if (gloam::Text* t = _text.get(); t && line < Dialog.size()) t->text = engine().localization().text(Dialog[line]);
        if (AudioSource* source = _audioSource.get(); source && line < AudClip.size()) source->playOneShot(AudClip[line]);
        const std::size_t w = kLineWaits[line];
        co_await wait(w < Stop.size() ? Stop[w] : 0);
    }
    if (gloam::Text* t = _text.get()) t->text.clear();
}

Sequence FINAL_DIALOG::Image() {
    co_await wait(stop);
    // With stop at 5, the window is raised at 5, 10 and so on to 35 seconds, and the panel comes
    // at 40. Nothing here hides the window between beats.
    for (int beat = 0; beat < kBeatsBeforePanel; ++beat) {
        activate(BlackWindow);
        co_await wait(stop);
    }
    KeyPropustit();
}

void GirlTalkingFinal::awake() {
    startSequence(speak());
}

Sequence GirlTalkingFinal::speak() {
    co_await wait(kGirlBefore);
    MyAudio = getComponent<AudioSource>();
    if (AudioSource* source = MyAudio.get()) {
        // The voice goes straight to playOneShot, so the source's own clip is cleared before
        // enabling.
        source->clip = nullptr;
        source->setEnabled(true);
        if (!TextVoice.empty()) source->playOneShot(TextVoice[0]);
    }
    if (gloam::Text* t = Mytext.get()) {
        t->color = kGirlYellow;
        if (!TextID.empty()) t->text = engine().localization().text(TextID[0]);
    }
    co_await wait(kGirlShown);
    if (gloam::Text* t = Mytext.get()) t->text.clear();
}

namespace {
const bool registered = [] {
    reflect<FINAL_DIALOG>("FINAL_DIALOG", [](TypeBuilder<FINAL_DIALOG>& t) {
        t.field("_text", &FINAL_DIALOG::_text)
            .field("AudClip", &FINAL_DIALOG::AudClip)
            .field("stop", &FINAL_DIALOG::stop)
            .field("BlackWindow", &FINAL_DIALOG::BlackWindow)
            .field("Car", &FINAL_DIALOG::Car)
            .term("Dialog", &FINAL_DIALOG::Dialog)
            .field("Stop", &FINAL_DIALOG::Stop)
            .field("PanelBlakWin", &FINAL_DIALOG::PanelBlakWin)
            .op("KeyPropustit", &FINAL_DIALOG::KeyPropustit);
    });
    reflect<GirlTalkingFinal>("GirlTalkingFinal", [](TypeBuilder<GirlTalkingFinal>& t) {
        t.field("Mytext", &GirlTalkingFinal::Mytext)
            .term("TextID", &GirlTalkingFinal::TextID)
            .field("TextVoice", &GirlTalkingFinal::TextVoice);
    });
    return true;
}();
} // namespace

} // namespace gloam
