/*
 * Saves the game on the first entry: triggerSave turns later entries away, the checkpoint's save
 * and the first-save marker share one batch, and the trigger's object is then destroyed.
 */
#include "world/trigger_check_point.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam {

void TriggerCheckPoint::onTriggerEnter(Collider&) {
    if (SaveItems::triggerSave) return;
    // Raised before the save because this flag is itself one of the saved world keys; raised
    // afterwards, it would still be stored as false.
    SaveItems::triggerSave = true;
    SaveStore& store = engine().saveStore();
    {
        SaveStore::Batch batch(store); // the marker lands with the checkpoint
        if (CheckPoint* checkpoint = Inst.get())
            checkpoint->Save_Progerss();
        else
            logDebug("TriggerCheckPoint on ", object().name(), ": Inst is not set, nothing saved");
        store.setBool(kFirstSaveKey, true);
        batch.commit();
    }
    object().destroy();
}

namespace {
const bool registered =
    reflect<TriggerCheckPoint>("TriggerCheckPoint", [](TypeBuilder<TriggerCheckPoint>& t) {
        t.field("Inst", &TriggerCheckPoint::Inst);
    });
} // namespace

} // namespace gloam
