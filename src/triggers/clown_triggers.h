#pragma once
// Volumes that bring on the clown: the runner started, the aggressive clown placed near the
// player, and the next clown volume armed once the aggressive one has gone.

#include "triggers/trigger_volume.h"

namespace gloam {

class CheckClown;
class Clown1;
class Instruktion;

// Starts the runner (its go()) and records that the girl has run.
class triggerClown1 : public TriggerVolume {
  public:
    Ref<Clown1> Clown; // the runner

    triggerClown1() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

// When the girl monster comes through, the aggressive clown is put at ClownIstant and the
// player's look check is switched on. `clown` outlives the level: while it is set no copy of this
// volume places a clown, in this level or a later one; only the clown clears it, as it vanishes.
class TriggerScriptActive : public TriggerVolume {
  public:
    ObjectRef Clown;
    Ref<CheckClown> Player; // the player's look check
    ObjectRef ClownIstant;

    static inline bool clown = false; // a clown has been placed
    static void resetStatics() { clown = false; }

    TriggerScriptActive() : TriggerVolume("EnemyG") {}

  protected:
    void fire(Collider& other) override;
    bool ready() const override { return !clown; }
};

// Any collider arms the second clown volume, but only while the aggressive clown is not about.
class triggerActiveObject : public TriggerVolume {
  public:
    Ref<Instruktion> inst;

    triggerActiveObject() : TriggerVolume({}) {}

    void awake() override;

  protected:
    void fire(Collider& other) override;
    bool ready() const override;
};

} // namespace gloam
