/*
 * Starts a chapter through the new-game panel's component, found once at creation: the scene index
 * is handed to it, then either the panel is shown to ask or its LoadLevel runs at once.
 */
#include "menus/load_level.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/storage/save_store.h"
#include "world/world_keys.h"

namespace gloam {

void Load_Level::awake() {
    SceneObject* panel = PopUp.get();
    popUp = panel ? panel->getComponent<gloam::PopUp>() : nullptr;
    if (!popUp.get())
        logWarn(typeName(), " on ", object().name(), ": PopUp has no PopUp component; the chapter cannot start");
}

void Load_Level::loadLevel() {
    gloam::PopUp* confirm = popUp.get();
    if (!confirm) return;
    // Set before the branch, since both ways on, the panel's accept button and the direct call
    // below, go through this component.
    confirm->LevelNumber = LevelNumber;
    if (engine().saveStore().has(kFirstSaveKey)) {
        PopUp->setActive(true); // its accept button starts the new game
        return;
    }
    confirm->LoadLevel();
}

namespace {
const bool registered = reflect<Load_Level>("Load_Level", [](TypeBuilder<Load_Level>& t) {
    t.field("LevelNumber", &Load_Level::LevelNumber).field("PopUp", &Load_Level::PopUp).op("loadLevel", &Load_Level::loadLevel);
});
} // namespace

} // namespace gloam
