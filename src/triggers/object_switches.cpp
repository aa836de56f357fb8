/*
 * Switches or reparents scene objects when the player enters a volume, and records some scares in
 * SaveItems. Each volume supplies only its effect; the base class filters the entry, runs fire()
 * and then ends the volume, even when the effect had to skip a step. One component here is no
 * volume and acts once, on awake.
 */
#include "triggers/object_switches.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/save_items.h"

namespace gloam {

// The field defaults to false, so a component left as it is switches its object off.
void setActiveOnLoad::awake() { object().setActive(active); }

namespace {
const bool setActiveOnLoadRegistered = reflect<setActiveOnLoad>(
    "setActiveOnLoad", [](TypeBuilder<setActiveOnLoad>& t) { t.field("active", &setActiveOnLoad::active); });
} // namespace

void setActiveOnEnter::fire(Collider&) {
    // An empty entry is logged and the loop goes on to the next; an empty list changes nothing.
    for (const ObjectRef& o : objectsToSet) activate(o, active);
}

namespace {
const bool setActiveOnEnterRegistered =
    reflect<setActiveOnEnter>("setActiveOnEnter", [](TypeBuilder<setActiveOnEnter>& t) {
        t.field("objectsToSet", &setActiveOnEnter::objectsToSet)
            .field("active", &setActiveOnEnter::active)
            .field("selfDestroy", &setActiveOnEnter::selfDestroy);
    });
} // namespace

void setParentOnEnter::fire(Collider&) {
    // Only the child is required, since an empty parentTo is a valid target. With selfDestroy set
    // the volume is used up even if the child was missing.
    SceneObject* child = parentObject.get();
    if (!child) {
        skipped("no parentObject to move");
        return;
    }
    child->transform().setParent(parentTo.get());
}

namespace {
const bool setParentOnEnterRegistered =
    reflect<setParentOnEnter>("setParentOnEnter", [](TypeBuilder<setParentOnEnter>& t) {
        t.field("parentObject", &setParentOnEnter::parentObject)
            .field("parentTo", &setParentOnEnter::parentTo)
            .field("selfDestroy", &setParentOnEnter::selfDestroy);
    });
} // namespace

// The direction is fixed by the two references: entering again lights the same floor, so the way
// back needs a volume with them swapped.
void toggleFloorLights::fire(Collider&) {
    activate(floorToActivate, true);
    activate(floorToDeactivate, false);
}

namespace {
const bool toggleFloorLightsRegistered =
    reflect<toggleFloorLights>("toggleFloorLights", [](TypeBuilder<toggleFloorLights>& t) {
        t.field("floorToActivate", &toggleFloorLights::floorToActivate)
            .field("floorToDeactivate", &toggleFloorLights::floorToDeactivate);
    });
} // namespace

// The flags work independently. With volf and TwoObject set and skazachnik clear, the barrel is
// recorded, all three objects are shown and SkazachnikaPugalka is left alone.
void TriggerOneObjectActive::fire(Collider&) {
    if (volf) SaveItems::triggerBochka = true;
    activate(OneObject);
    if (TwoObject) {
        activate(TwoObjectOBJ);
        activate(TwoObjectOBJ2);
    }
    if (skazachnik) {
        activate(OneObject);
        SaveItems::SkazachnikaPugalka = true;
    }
}

namespace {
const bool triggerOneObjectActiveRegistered =
    reflect<TriggerOneObjectActive>("TriggerOneObjectActive", [](TypeBuilder<TriggerOneObjectActive>& t) {
        t.field("OneObject", &TriggerOneObjectActive::OneObject)
            .field("TwoObjectOBJ", &TriggerOneObjectActive::TwoObjectOBJ)
            .field("TwoObjectOBJ2", &TriggerOneObjectActive::TwoObjectOBJ2)
            .field("volf", &TriggerOneObjectActive::volf)
            .field("skazachnik", &TriggerOneObjectActive::skazachnik)
            .field("TwoObject", &TriggerOneObjectActive::TwoObject);
    });
} // namespace

void TriggerScrimmer::fire(Collider&) {
    activate(OneObject);
    // The same record that TriggerOneObjectActive makes under skazachnik, so either volume marks
    // the scare as shown.
    SaveItems::SkazachnikaPugalka = true;
}

namespace {
const bool triggerScrimmerRegistered = reflect<TriggerScrimmer>(
    "TriggerScrimmer", [](TypeBuilder<TriggerScrimmer>& t) { t.field("OneObject", &TriggerScrimmer::OneObject); });
} // namespace

} // namespace gloam
