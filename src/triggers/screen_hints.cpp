/*
 * Updates the map marker and runs a keyboard door from the player's contacts. The marker needs
 * just the entry, while the door goes from entry, which shows the hint, through a key press seen
 * in update(), to exit, which resets it.
 */
#include "triggers/screen_hints.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "world/map_gps.h"

namespace gloam {

void TriggerMap::fire(Collider&) {
    MapGPS::GPS_num = num;
    Savenum = num;
}

namespace {
const bool triggerMapRegistered =
    reflect<TriggerMap>("TriggerMap", [](TypeBuilder<TriggerMap>& t) { t.field("num", &TriggerMap::num); });
// Savenum is static and survives its volumes, so its reset to 0 has to be registered.
const bool triggerMapStatics = registerStaticReset("TriggerMap", [] { TriggerMap::resetStatics(); });
} // namespace

void OpenDoor::fire(Collider&) {
    _isInsideTrigger = true;
    activate(OpenPanel);
}

void OpenDoor::onTriggerExit(Collider& other) {
    if (!admits(other)) return;
    _isInsideTrigger = false;
    setBool(_anim, "open", false);
    activate(OpenPanel, false);
}

void OpenDoor::update() {
    const SceneObject* hint = OpenPanel.get();
    // The visible hint arms the key: once F hides it, further presses do nothing until the next
    // entry. The inside flag matters if the same panel is shown by something else. Without an
    // OpenPanel the key never opens the door.
    if (!hint || !hint->activeInHierarchy() || !_isInsideTrigger) return;
    if (!engine().input().keyDown(Key::F)) return;
    setBool(_anim, "open", true);
    activate(OpenPanel, false);
}

namespace {
const bool openDoorRegistered = reflect<OpenDoor>("OpenDoor", [](TypeBuilder<OpenDoor>& t) {
    t.field("_anim", &OpenDoor::_anim)
        .field("OpenPanel", &OpenDoor::OpenPanel)
        .field("_isInsideTrigger", &OpenDoor::_isInsideTrigger);
});
} // namespace

} // namespace gloam
