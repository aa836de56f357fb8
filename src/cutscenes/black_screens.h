#pragma once
// The black screens of the cutscenes: one that steps through a series of images, and the one
// that ends a level's opening film and hands control to the player.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace gloam {

class BlacwindowSwitch : public Component {
  public:
    std::vector<ObjectRef> images;
    std::int32_t indexImage = 0;

    // From the current image to the next (the level calls it once fewer than there are images).
    void blackWiindow();
    // Switches its own object off, so the screen can be shown again.
    void SwitchOff();
};

class BlakWinEvenRolik : public Component {
  public:
    ObjectRef Player;
    ObjectRef UiPlayer;
    ObjectRef ControlPlayer;
    ObjectRef AudioObjectGame;
    ObjectRef Rolik; // the opening film

    void StartGame();
};

} // namespace gloam
