#pragma once
// A key of the safe's keypad. Digits add to the code typed so far, which all the keys share and
// the display shows; "Enter" tries it against the safe's code, "Cler" wipes it, "Exit" leaves the
// keypad and gives the player back. The right code opens the safe and takes two monsters away.

#include <string>

#include "platform/core/component.h"

namespace gloam {

class Instruktion;
class Inventar;
class RayHero;
class Text;

class Seif : public Component {
  public:
    static constexpr std::string_view kEnter = "Enter";
    static constexpr std::string_view kClear = "Cler";
    static constexpr std::string_view kExit = "Exit";

    std::string num; // this key's label: a digit, or one of the three above
    // The code typed so far, shared by every key. It keeps the right code once the safe is open.
    static inline std::string bufferNum;
    Ref<Text> textNum; // the keypad's display
    std::string Password;
    ObjectRef seif; // the safe: its box collider and its opening animation
    Ref<Inventar> _inventar;
    ObjectRef monsterGerl;
    ObjectRef monsterTwar;
    Ref<RayHero> ray;
    Ref<Instruktion> instruction; // its PanerlSeif is the keypad

    // A keypad met for the first time in a level starts with nothing typed: a code left over from
    // the level before a restart would be invisible on the fresh display and spoil the right one.
    void awake() override;
    void onPointerClick(PointerEvent& event) override;
    // What a tap on this key does.
    void Press();

  private:
    void clearCode();
    void leaveKeypad();
    void openSafe();
};

} // namespace gloam
