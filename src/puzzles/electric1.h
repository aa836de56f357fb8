#pragma once
// The power switch panel: five switches of hidden power and a row of ten lamps that show the
// load. A load over 10 trips the panel; exactly 10 lights every lamp, plays the completion show
// and tells the level.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/notification.h"

namespace gloam {

class DialogText;
class Instruktion;
class Random;

class Electric1 : public Component {
  public:
    static constexpr int kSwitches = 5;
    static constexpr int kLamps = 10;
    static constexpr std::int32_t kFullLoad = 10;

    // Presses count only while the panel is shown; the action button sets it, nothing clears it.
    static inline bool Active = false;

    Notification onComplete; // called when the completion show ends
    std::vector<std::int32_t> buttonPressed = std::vector<std::int32_t>(kSwitches, 0); // 1 = on
    std::vector<std::int32_t> buttonPower = std::vector<std::int32_t>(kSwitches, 0);
    const MaterialDesc* lightOn_Material = nullptr;
    const MaterialDesc* lightOff_Material = nullptr;
    std::int32_t lightScore = 0; // the load: the powers of the switches that are on
    std::vector<ObjectRef> lights; // the ten lamps, in display order
    Ref<AudioSource> audioSource; // on this object
    const AudioClipDesc* tick_sound = nullptr;
    const AudioClipDesc* button_Sound = nullptr;
    const AudioClipDesc* complete_sound = nullptr;
    Ref<Instruktion> inst; // found by the name "INSTRUCTION"
    Ref<DialogText> text;
    std::string TextId; // the line shown at completion
    const AudioClipDesc* clip = nullptr;
    bool gamePause = true; // presses and lamps wait while set; the level clears it
    float timeLight = 0;   // the displayed load, easing toward lightScore
    std::int32_t lastScore = 0;

    static void resetStatics() { Active = false; }
    // The five powers: some of them add up to exactly kFullLoad, the rest are decoys.
    static std::array<std::int32_t, kSwitches> drawPowers(Random& random);

    void start() override;
    void update() override;

    void Setup();
    void ClickButton(std::int32_t index);
    // The trip: every switch off and no load; the powers stay.
    void ResetGame();
    Sequence WaitAndPrint();

  private:
    void complete();
    void showLamps(std::int32_t lit);
    void setLamp(int index, bool lit);
    void playOneShot(const AudioClipDesc* sound);
    bool validSwitch(std::int32_t index) const;
};

} // namespace gloam
