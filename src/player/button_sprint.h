#pragma once
// The sprint button: while held, and while the movement stick is untouched, the
// player runs straight ahead.

#include "platform/core/component.h"

namespace gloam {

class Animation;
class FirstPersonController;

class ButtonSprint : public Component {
  public:
    static inline bool run = false; // the button is held
    static void resetStatics() { run = false; }

    Ref<Animation> _animationRun; // the camera's animation
    Ref<FirstPersonController> Player;

    // Lets go of the button, as a release does; used by whatever takes the player
    // over.
    void obnull();

    void awake() override;
    void update() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
};

} // namespace gloam
