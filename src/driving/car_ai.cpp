/*
 * Runs two timed sequences side by side from start(): one walks a fixed table of subtitles and
 * voices, the other switches an overlay on at intervals and finally opens a panel. They share no
 * state and neither waits for the other, so how they line up depends on the authored `stop`. The
 * panel opener is also registered as an operation, so it can run early; the sequence then simply
 * activates the panel again.
 */
#include "driving/car_ai.h"

#include <iterator>

#include "driving/drive_switches.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
constexpr float kBeforeFirstLine = 2.5f;
constexpr int kOverlaySteps = 6;

struct Line {
    const char* term;
    float waitAfter; // seconds
};
// In speaking order; line k speaks AudClip[k].
constexpr Line kLines[] = {{"id_55", 6.5f}, {"id_56", 4.5f}, {"id_57", 9.5f}, {"id_58", 13},
                           {"id_59", 8},    {"id_60", 9},    {"id_61", 11},   {"id_62", 10}};
constexpr std::size_t kLineCount = std::size(kLines);
} // namespace

void Car_AI::start() {
    _audioSource = getComponent<AudioSource>();
    startSequence(TextGame());
    startSequence(Image());
}

void Car_AI::KeyPropustit() {
    drive::setActive(PanelBlakWin, true);
}

void Car_AI::AudioButtonClick() {
    if (AudioSource* source = _audioSource.get()) source->playOneShot(ButtonClick, 1);
}

// Each wait counts from the moment a line starts, not from the end of its clip, so the fourth line
// comes at 2.5 + 6.5 + 4.5 + 9.5 = 23 seconds.
Sequence Car_AI::TextGame() {
    if (AudClip.size() < kLineCount)
        logWarn(typeName(), " on ", object().name(), ": AudClip holds ", AudClip.size(), " voices, ",
                kLineCount, " expected; the lines without one are shown silent");
    co_await wait(kBeforeFirstLine);
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (Text* subtitle = _text.get()) subtitle->text = engine().localization().text(kLines[i].term);
        // The index test keeps a short AudClip from being read past its end, while the subtitle
        // still changes.
        if (AudioSource* source = _audioSource.get(); source && i < AudClip.size())
            source->playOneShot(AudClip[i]);
        co_await wait(kLines[i].waitAfter);
    }
}

// Seven waits pass before the panel: with `stop` at 10, the overlay comes at 10 seconds and the
// panel at 70.
Sequence Car_AI::Image() {
    co_await wait(stop);
    for (int i = 0; i < kOverlaySteps; ++i) {
        drive::setActive(BlackWindow, true);
        co_await wait(stop);
    }
    KeyPropustit();
}

namespace {
const bool registered = reflect<Car_AI>("Car_AI", [](TypeBuilder<Car_AI>& t) {
    t.field("_text", &Car_AI::_text)
        .field("AudClip", &Car_AI::AudClip)
        .field("ButtonClick", &Car_AI::ButtonClick)
        .field("stop", &Car_AI::stop)
        .field("images", &Car_AI::images)
        .field("BlackWindow", &Car_AI::BlackWindow)
        .field("PanelBlakWin", &Car_AI::PanelBlakWin)
        .op("KeyPropustit", &Car_AI::KeyPropustit)
        .op("AudioButtonClick", &Car_AI::AudioButtonClick);
});
} // namespace

} // namespace gloam
