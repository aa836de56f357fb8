#pragma once
// The storyteller: he introduces himself, offers three riddles and judges the answers. Three
// right answers give the mask and put the player back into the world, saved; a refusal or a
// wrong answer brings on the level's punishment.
//
// Every text is a localization term and every voice an authored clip, indexed as the level's
// line table says (TextID 0-3 the introduction, 5 a right answer, 6-8 the riddles, 9 a wrong
// answer; TextVoice 0, 5, 6, 2, 1, 3 with them).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

namespace gloam {

class AnswerZagadka;
class CheckPoint;
class Instruktion;

class SkazachnikTalk : public Component {
  public:
    Ref<gloam::Text> Mytext;      // the subtitle line under the storyteller
    Ref<gloam::Text> TextZagadka; // the riddle panel's text
    std::vector<std::string> TextID;
    std::vector<std::string> Zagadka_1_OtvetID = std::vector<std::string>(4);
    std::vector<std::string> Zagadka_2_OtvetID = std::vector<std::string>(4);
    std::vector<std::string> Zagadka_3_OtvetID = std::vector<std::string>(4);
    std::vector<const AudioClipDesc*> TextVoice;
    ObjectRef CanvasAnswer;
    ObjectRef PannelBlackWindow;
    ObjectRef Mask;
    ObjectRef Zagadka;
    ObjectRef ButtonsAnswer;
    ObjectRef buttonYesNo;
    std::vector<Ref<AnswerZagadka>> Otwety;
    std::vector<std::string> ID; // the answer terms still to be given out
    std::vector<std::string> RightAnswers;

    // Taken when enabled.
    Ref<AudioSource> MyAudio;
    Ref<Instruktion> _Instruction;
    Ref<CheckPoint> Save;
    // 0 introduction, 1 the offer, 2-4 riddle 1-3 waiting for its answer.
    std::int32_t ZagadkaNumber = 0;

    void onEnable() override;

    void buttonYes();
    void buttonNo();
    void RightAnswer();
    void SortAnswers();

    Sequence Text();
    Sequence Zagadka1();
    Sequence Zagadka2();
    Sequence Zagadka3();
    Sequence WrongAnswer();
    Sequence Right();

  private:
    // Riddles 2 and 3: the answers dealt, the right-answer line heard, then the riddle.
    Sequence nextRiddle(const std::vector<std::string>& answers, std::size_t riddleLine, std::size_t voice,
                        float answerWait);
    void dealAnswers(const std::vector<std::string>& answers);
    void showAnswerButtons();

    void subtitle(std::size_t line);
    void clearSubtitle();
    void riddleText(std::size_t line);
    void say(std::size_t voice);
    void setPunished();
};

} // namespace gloam
