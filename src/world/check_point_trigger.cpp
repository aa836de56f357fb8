/*
 * Saves the game when a collider first enters the volume, then removes the volume.
 * SaveItems::FirstCheckTrigger blocks a second save, and level 1's start reads the same flag to
 * place the player and clear away Woolf and its trigger.
 */
#include "world/check_point_trigger.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam {

void CheckPoint_trigger::onTriggerEnter(Collider&) {
    if (SaveItems::FirstCheckTrigger) return;
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    CheckPoint* checkpoint = registry ? registry->getComponent<CheckPoint>() : nullptr;
    if (!checkpoint) {
        logDebug("CheckPoint_trigger on ", object().name(),
                 ": no CheckPoint on an object tagged INSTRUKTION");
        return;
    }
    // Set before the save so that the checkpoint stores it as true. The early return above leaves
    // it false, so a later entry can try again.
    SaveItems::FirstCheckTrigger = true;
    SaveStore& store = engine().saveStore();
    {
        SaveStore::Batch batch(store); // the marker lands with the checkpoint
        checkpoint->Save_Progerss();
        store.setBool(kFirstSaveKey, SaveItems::FirstSave);
        batch.commit();
    }
    object().destroy();
}

namespace {
const bool registered =
    reflect<CheckPoint_trigger>("CheckPoint_trigger", [](TypeBuilder<CheckPoint_trigger>&) {});
} // namespace

} // namespace gloam
