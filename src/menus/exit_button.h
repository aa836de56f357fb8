#pragma once
// The exit buttons of the puzzle views, which hand the player back to normal play, and the
// head-mounted viewer's back button, which goes to the main menu.

#include "platform/core/component.h"

namespace gloam {

class Instruktion;

class ExitButton : public Component {
  public:
    ObjectRef CameraQuest; // the power switch puzzle's camera
    Ref<Instruktion> inst; // found at creation by the tag "INSTRUKTION"

    void awake() override;
    // Leaves the power switch puzzle.
    void ButtonEndElectro();
    // Leaves the ring puzzle.
    void ButtonEndPuzzle();
};

class BackButton : public Component {
  public:
    void update() override;
};

// Adverts: offered to the controls, and doing nothing.
class Reklama : public Component {
  public:
    void ReclamaPolnoekran() {}
    void ReclamaVideo() {}
};

} // namespace gloam
