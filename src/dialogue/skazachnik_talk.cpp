/*
 * Drives a timed riddle conversation, with ZagadkaNumber as the state that the sequences and
 * button handlers share. onEnable starts Text, which ends at the offer; buttonYes starts Zagadka1,
 * and RightAnswer picks the next sequence from the number until Right returns the player and
 * destroys this object. The number goes up only when the offer or a set of answer buttons is
 * shown, so it tells which riddle a click belongs to. Refusals and wrong answers meet in buttonNo,
 * which leads to WrongAnswer.
 */
#include "dialogue/skazachnik_talk.h"

#include <algorithm>

#include "dialogue/answer_zagadka.h"
#include "inventory/player_link.h"
#include "platform/animation/animator.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
// Lines of TextID and clips of TextVoice, as the level's line table numbers them.
constexpr std::size_t kLineRight = 5, kLineRiddle1 = 6, kLineRiddle2 = 7, kLineRiddle3 = 8, kLineWrong = 9;
// Clips do not follow riddle order: riddles 1, 2 and 3 use clips 6, 2 and 1, so a clip index can't
// be worked out from the riddle's number.
constexpr std::size_t kVoiceIntro = 0, kVoiceRiddle3 = 1, kVoiceRiddle2 = 2, kVoiceWrong = 3, kVoiceRight = 5,
                      kVoiceRiddle1 = 6;
constexpr std::size_t kLinesNeeded = 10, kVoicesNeeded = 7;

constexpr float kBeforeIntro = 6, kIntroLines[] = {3, 6, 5, 6};
constexpr float kRiddleWait = 16, kLastRiddleWait = 18, kRightLineWait = 5;
constexpr float kWrongLineShown = 2, kBeforePunishment = 2;
constexpr float kRightLineBeforeBlack = 4, kBlackBeforeReturn = 2;
const Vec3 kReturnFacing{0, -90, 0};

constexpr std::int32_t kOffer = 1, kRiddle1 = 2, kRiddle2 = 3, kRiddle3 = 4;

using player_link::activate;
using player_link::deactivate;
} // namespace

void SkazachnikTalk::onEnable() {
    // Text begins with a six-second wait, so the audio source and registry references taken below
    // are in place before it needs them.
    startSequence(Text());
    MyAudio = getComponent<AudioSource>();
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    _Instruction = registry ? registry->getComponent<Instruktion>() : nullptr;
    Save = registry ? registry->getComponent<CheckPoint>() : nullptr;
    if (!_Instruction.get())
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    if (TextID.size() < kLinesNeeded || TextVoice.size() < kVoicesNeeded)
        logWarn(typeName(), " on ", object().name(), ": TextID has ", TextID.size(), " terms and TextVoice ",
                TextVoice.size(), " clips; expected at least ", kLinesNeeded, " and ", kVoicesNeeded,
                " (the lines and voices that are missing are skipped)");
}

Sequence SkazachnikTalk::Text() {
    co_await wait(kBeforeIntro);
    activate(CanvasAnswer);
    // Only the first line plays a clip, while the four subtitles take 3 + 6 + 5 + 6 = 20 seconds.
    // The offer therefore appears 26 seconds after enabling.
    for (std::size_t line = 0; line < std::size(kIntroLines); ++line) {
        subtitle(line);
        if (line == 0) say(kVoiceIntro);
        co_await wait(kIntroLines[line]);
    }
    clearSubtitle();
    activate(buttonYesNo);
    ++ZagadkaNumber;
}

void SkazachnikTalk::buttonYes() {
    startSequence(Zagadka1());
    deactivate(buttonYesNo);
}

// Serves both as the refusal and as the wrong-answer path from CheckAnsver. A visible offer marks
// a refusal: the number drops to 0, so WrongAnswer leaves out its subtitle and voice; at 2 to 4 it
// plays them.
void SkazachnikTalk::buttonNo() {
    deactivate(Zagadka);
    setPunished();
    if (const SceneObject* offer = buttonYesNo.get(); offer && offer->activeInHierarchy()) {
        ZagadkaNumber = 0;
        deactivate(buttonYesNo);
    }
    startSequence(WrongAnswer());
}

void SkazachnikTalk::RightAnswer() {
    subtitle(kLineRight);
    say(kVoiceRight);
    deactivate(Zagadka);
    deactivate(ButtonsAnswer);
    // The number still names the riddle just answered, because it rises only with the next set of
    // buttons. At 2, say, Zagadka2 starts; at 0 or 1 nothing follows.
    switch (ZagadkaNumber) {
    case kRiddle3: startSequence(Right()); break;
    case kRiddle2: startSequence(Zagadka3()); break;
    case kRiddle1: startSequence(Zagadka2()); break;
    default: break;
    }
}

Sequence SkazachnikTalk::Zagadka1() {
    dealAnswers(Zagadka_1_OtvetID);
    activate(Zagadka);
    riddleText(kLineRiddle1);
    say(kVoiceRiddle1);
    co_await wait(kRiddleWait);
    showAnswerButtons();
}

Sequence SkazachnikTalk::Zagadka2() {
    return nextRiddle(Zagadka_2_OtvetID, kLineRiddle2, kVoiceRiddle2, kRiddleWait);
}

Sequence SkazachnikTalk::Zagadka3() {
    return nextRiddle(Zagadka_3_OtvetID, kLineRiddle3, kVoiceRiddle3, kLastRiddleWait);
}

// Riddle 2 shows its answer buttons 5 + 16 = 21 seconds after the right answer, riddle 3 after 5 +
// 18 = 23. The answers come into a coroutine by reference, so they must outlive the call; both
// callers pass members.
Sequence SkazachnikTalk::nextRiddle(const std::vector<std::string>& answers, std::size_t riddleLine,
                                    std::size_t voice, float answerWait) {
    // RightAnswer hides the answer buttons before starting this sequence, and their onDisable
    // clears hasID. Dealing any earlier would find the buttons still taken.
    dealAnswers(answers);
    co_await wait(kRightLineWait);
    clearSubtitle();
    activate(Zagadka);
    riddleText(riddleLine);
    say(voice);
    co_await wait(answerWait);
    showAnswerButtons();
}

// Adds to the pool instead of replacing it, so terms already in ID are dealt along with the new
// ones.
void SkazachnikTalk::dealAnswers(const std::vector<std::string>& answers) {
    ID.insert(ID.end(), answers.begin(), answers.end());
    SortAnswers();
}

void SkazachnikTalk::showAnswerButtons() {
    clearSubtitle();
    activate(ButtonsAnswer);
    ++ZagadkaNumber;
}

// Draws without replacement: from A, B, C, D a pick of 2 gives C and leaves A, B, D, and the next
// draw is over three. This relies on range leaving out its upper bound. One pass fills every free
// button; with five terms and four buttons, a second pass deals nothing, warns and stops. With
// fewer terms, the remaining buttons keep their old id and stay free.
void SkazachnikTalk::SortAnswers() {
    while (!ID.empty()) {
        bool dealt = false;
        for (const Ref<AnswerZagadka>& ref : Otwety) {
            AnswerZagadka* button = ref.get();
            if (!button || button->hasID) continue;
            if (ID.empty()) break;
            const int pick = engine().random().range(0, static_cast<int>(ID.size()));
            button->id = ID[static_cast<std::size_t>(pick)];
            button->hasID = true;
            ID.erase(ID.begin() + pick);
            dealt = true;
        }
        // More answers than free buttons: the rest stay in the pool rather than loop for ever.
        if (!dealt) {
            logWarn(typeName(), " on ", object().name(), ": ", ID.size(),
                    " answer terms left over with every answer button dealt; expected one term a button");
            break;
        }
    }
}

Sequence SkazachnikTalk::WrongAnswer() {
    deactivate(ButtonsAnswer);
    if (ZagadkaNumber > kOffer) {
        subtitle(kLineWrong);
        say(kVoiceWrong);
    }
    setPunished();
    co_await wait(kWrongLineShown);
    clearSubtitle();
    co_await wait(kBeforePunishment);
    if (Instruktion* r = _Instruction.get()) activate(r->DeadMan);
}

// Black comes up at 4 seconds, and at 6 the player is put at the camera's position with a yaw of
// -90 degrees. The flag is raised before the save is called, and destroying the object comes last
// because it takes this component with it.
Sequence SkazachnikTalk::Right() {
    co_await wait(kRightLineBeforeBlack);
    clearSubtitle();
    activate(PannelBlackWindow);
    co_await wait(kBlackBeforeReturn);
    activate(Mask);
    if (Instruktion* r = _Instruction.get()) {
        activate(r->CanvasControl);
        activate(r->CanvasUI);
        activate(r->Player);
        SceneObject* camera = r->CameraSkazochnik.get();
        if (SceneObject* player = r->Player.get(); player && camera)
            player->transform().setPositionAndRotation(camera->transform().position(), Quat::euler(kReturnFacing));
        deactivate(r->CameraSkazochnik);
        activate(r->AllEnemies);
    }
    SaveItems::Skazachnik = true;
    if (CheckPoint* checkpoint = Save.get()) checkpoint->Save_Progerss();
    object().destroy();
}

void SkazachnikTalk::subtitle(std::size_t line) {
    if (gloam::Text* t = Mytext.get(); t && line < TextID.size()) t->text = engine().localization().text(TextID[line]);
}

void SkazachnikTalk::clearSubtitle() {
    if (gloam::Text* t = Mytext.get()) t->text.clear();
}

void SkazachnikTalk::riddleText(std::size_t line) {
    if (gloam::Text* t = TextZagadka.get(); t && line < TextID.size())
        t->text = engine().localization().text(TextID[line]);
}

void SkazachnikTalk::say(std::size_t voice) {
    AudioSource* source = MyAudio.get();
    if (source && voice < TextVoice.size() && TextVoice[voice]) source->playOneShot(TextVoice[voice]);
}

void SkazachnikTalk::setPunished() {
    if (Animator* animator = getComponent<Animator>()) animator->setBool("num", true);
}

namespace {
const bool registered = reflect<SkazachnikTalk>("SkazachnikTalk", [](TypeBuilder<SkazachnikTalk>& t) {
    t.field("Mytext", &SkazachnikTalk::Mytext)
        .field("TextZagadka", &SkazachnikTalk::TextZagadka)
        .term("TextID", &SkazachnikTalk::TextID)
        .term("Zagadka_1_OtvetID", &SkazachnikTalk::Zagadka_1_OtvetID)
        .term("Zagadka_2_OtvetID", &SkazachnikTalk::Zagadka_2_OtvetID)
        .term("Zagadka_3_OtvetID", &SkazachnikTalk::Zagadka_3_OtvetID)
        .field("TextVoice", &SkazachnikTalk::TextVoice)
        .field("CanvasAnswer", &SkazachnikTalk::CanvasAnswer)
        .field("PannelBlackWindow", &SkazachnikTalk::PannelBlackWindow)
        .field("Mask", &SkazachnikTalk::Mask)
        .field("Zagadka", &SkazachnikTalk::Zagadka)
        .field("ButtonsAnswer", &SkazachnikTalk::ButtonsAnswer)
        .field("buttonYesNo", &SkazachnikTalk::buttonYesNo)
        .field("Otwety", &SkazachnikTalk::Otwety)
        .field("ID", &SkazachnikTalk::ID)
        .term("RightAnswers", &SkazachnikTalk::RightAnswers)
        .field("ZagadkaNumber", &SkazachnikTalk::ZagadkaNumber)
        .op("buttonYes", &SkazachnikTalk::buttonYes)
        .op("buttonNo", &SkazachnikTalk::buttonNo)
        .op("RightAnswer", &SkazachnikTalk::RightAnswer)
        .op("SortAnswers", &SkazachnikTalk::SortAnswers);
});
} // namespace

} // namespace gloam
