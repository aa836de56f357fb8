#pragma once
// Volumes that steer the chasing monsters: the girl set on the player, and the ladder area
// where the monster notices the player only while he is in the area too.

#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "triggers/trigger_volume.h"

namespace gloam {

// Each entry, while GerlMonstr is set, the girl detects the player and chases him afresh. The
// chase is this volume's own sequence: it ends when the volume's object is switched off, and a
// new entry replaces the one still running rather than adding a second.
class TriggerStartMonstr : public TriggerVolume {
  public:
    bool GerlMonstr = false;
    Ref<GerlAI> _Gerl;

    TriggerStartMonstr() : TriggerVolume(kPlayer, VolumeEnd::Stays) {}

  protected:
    void fire(Collider& other) override;

  private:
    SequenceHandle chase_;
};

// The player's presence in the area is Lestnica2. The monster in the area ("EnemyM") detects the
// player exactly while he is in it too; anything else in the area clears its detection while he
// is not, and his leaving clears it at once.
class TriggerLestnicaBag : public TriggerVolume {
  public:
    bool Lestnica2 = false;
    Ref<MonstrAI> _MonstrAI;

    TriggerLestnicaBag() : TriggerVolume(kPlayer, VolumeEnd::Stays) {}

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  protected:
    void fire(Collider& other) override;

  private:
    void setDetected(bool detected);
};

} // namespace gloam
