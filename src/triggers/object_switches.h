#pragma once
// Volumes that switch the level's objects: on, off, under another parent, a floor's lights, a
// scare shown. Plus the switch that sets its own object's state when the level is built.

#include <vector>

#include "triggers/trigger_volume.h"

namespace gloam {

// Not a volume: at creation its own object takes the authored active state.
class setActiveOnLoad : public Component {
  public:
    bool active = false;

    void awake() override;
};

class setActiveOnEnter : public TriggerVolume {
  public:
    std::vector<ObjectRef> objectsToSet;
    bool active = true;
    bool selfDestroy = true;

    setActiveOnEnter() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
    VolumeEnd end() const override { return selfDestroy ? VolumeEnd::Destroys : VolumeEnd::Stays; }
};

// Without parentTo the object goes to the scene's root. It keeps its place in the world.
class setParentOnEnter : public TriggerVolume {
  public:
    ObjectRef parentObject;
    ObjectRef parentTo;
    bool selfDestroy = true;

    setParentOnEnter() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
    VolumeEnd end() const override { return selfDestroy ? VolumeEnd::Destroys : VolumeEnd::Stays; }
};

// At the stairs between two floors: the floor walked onto lights up, the other goes dark.
class toggleFloorLights : public TriggerVolume {
  public:
    ObjectRef floorToActivate;
    ObjectRef floorToDeactivate;

    toggleFloorLights() : TriggerVolume(kPlayer, VolumeEnd::Stays) {}

  protected:
    void fire(Collider& other) override;
};

// Shows one object (and two more when asked); records the barrel or the storyteller's scare.
// Its own object is switched off rather than removed.
class TriggerOneObjectActive : public TriggerVolume {
  public:
    ObjectRef OneObject;
    ObjectRef TwoObjectOBJ;
    ObjectRef TwoObjectOBJ2;
    bool volf = false;
    bool skazachnik = false;
    bool TwoObject = false;

    TriggerOneObjectActive() : TriggerVolume(kPlayer, VolumeEnd::Deactivates) {}

  protected:
    void fire(Collider& other) override;
};

// The storyteller's scare.
class TriggerScrimmer : public TriggerVolume {
  public:
    ObjectRef OneObject;

    TriggerScrimmer() : TriggerVolume(kPlayer) {}

  protected:
    void fire(Collider& other) override;
};

} // namespace gloam
