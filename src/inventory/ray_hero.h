#pragma once
// The interaction ray on the player: inside an interaction zone, a short ray from the screen
// centre picks the object the action button acts on, and swaps the crosshair for the button.

#include "platform/core/component.h"

namespace gloam {

class RayHero : public Component {
  public:
    static constexpr float kReach = 1.3f;
    static inline bool itemsActive = false; // inside an interaction zone; not reset by a level start

    ObjectRef raycastOject;
    ObjectRef ImageDeistvie; // the action button
    ObjectRef ImageCEL;      // the crosshair

    void update() override;
    void PlayerStop();
    void PlayerStart();
};

// Interaction zone: the ray runs while the player is inside.
class Trigger_Items : public Component {
  public:
    ObjectRef butDeistvie;
    ObjectRef butCEL;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

// Hint zone: shows its icon while the player is inside.
class TriggerIcon : public Component {
  public:
    ObjectRef icone;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace gloam
