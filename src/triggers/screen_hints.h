#pragma once
// Volumes that change what the player's screen offers: the map's marker chosen by where he is,
// and the keyboard door that shows its hint while he stands at it.

#include <cstdint>

#include "triggers/trigger_volume.h"

namespace gloam {

// Chooses the map marker to show (MapGPS.GPS_num), on every entry.
class TriggerMap : public TriggerVolume {
  public:
    std::int32_t num = 0;

    static inline std::int32_t Savenum = 0; // the marker last chosen; outlives the level
    static void resetStatics() { Savenum = 0; }

    TriggerMap() : TriggerVolume(kPlayer, VolumeEnd::Stays) {}

  protected:
    void fire(Collider& other) override;
};

// While the player is inside, the hint shows; F opens the door and hides the hint. Leaving
// closes the door and hides the hint.
class OpenDoor : public TriggerVolume {
  public:
    Ref<Animator> _anim;
    ObjectRef OpenPanel;
    bool _isInsideTrigger = false;

    OpenDoor() : TriggerVolume(kPlayer, VolumeEnd::Stays) {}

    void update() override;
    void onTriggerExit(Collider& other) override;

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
