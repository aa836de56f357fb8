#pragma once
// The level's checkpoint, on the registry object: saves the four slots, every world-state flag
// and the player's pose, and reads them back when a level starts.

#include "platform/core/component.h"

namespace gloam {

class Instruktion;
class Inventar;
class Slot;

class CheckPoint : public Component {
  public:
    Ref<Instruktion> inst; // the registry on this object, taken at creation
    Ref<Slot> s0;
    Ref<Slot> s1;
    Ref<Slot> s2;
    Ref<Slot> s3;
    Ref<Inventar> _Inventar;

    void awake() override;

    // One transaction: the slots, the flags, the pose and the map marker land together or not at all.
    void Save_Progerss();
    void Save_Inventr();
    void Load_Progress();
    void Load_Inventr();
    void inventarClear();
    void ClearSave();

    // Whether the last Load_Progress found a saved pose (SaveItems.Player is then that pose).
    bool loadedPlayerPose() const { return loadedPlayerPose_; }

  private:
    bool loadedPlayerPose_ = false;
};

} // namespace gloam
