/*
 * Moves a checkpoint between the running game and the save store: the item ids of the inventory
 * slots, the world state and the player's pose. Saving reads the Slot references and the
 * registry's Player; loading goes through the Inventar instead and keeps the pose for later use.
 * The slot methods also work on their own, so they open their own batch inside that of the full
 * save or load.
 */
#include "world/check_point.h"

#include <algorithm>

#include "inventory/inventar.h"
#include "inventory/slot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/storage/save_store.h"
#include "world/instruktion.h"
#include "world/world_keys.h"

namespace gloam {

void CheckPoint::awake() {
    // A registry on the same object takes precedence over the authored inst, which is kept when
    // there is none.
    if (Instruktion* registry = getComponent<Instruktion>()) inst = registry;
}

void CheckPoint::Save_Progerss() {
    SaveStore& store = engine().saveStore();
    // Opened before the slots are written, so that items and world state belong to one checkpoint.
    SaveStore::Batch batch(store);
    Save_Inventr();
    // Stays empty without a Player; the rest of the world state is still written.
    std::optional<Pose> pose;
    if (Instruktion* registry = inst.get(); registry && registry->Player) {
        const Transform& t = registry->Player->transform();
        pose = Pose{t.position(), t.rotation()};
    } else {
        logDebug("CheckPoint on ", object().name(), ": no registry Player, the saved pose stays as it was");
    }
    writeWorldState(store, pose);
    if (!batch.commit()) logError("CheckPoint on ", object().name(), ": the checkpoint was not saved");
}

void CheckPoint::Save_Inventr() {
    SaveStore& store = engine().saveStore();
    SaveStore::Batch batch(store);
    // The order must follow kSlotKeys, as the index pairs slot with key. The loop runs to the
    // number of keys, so a fifth key would need a fifth entry here.
    const Ref<Slot>* slots[] = {&s0, &s1, &s2, &s3};
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i) {
        // A slot that is not set writes nothing, so its key keeps the id from an earlier save.
        if (Slot* s = slots[i]->get())
            store.setInt(kSlotKeys[i], s->myItams.id);
        else
            logDebug("CheckPoint on ", object().name(), ": slot ", i, " is not set");
    }
    batch.commit();
}

void CheckPoint::Load_Progress() {
    SaveStore& store = engine().saveStore();
    SaveStore::Batch batch(store); // one lock for the whole run of reads
    Load_Inventr();
    // The pose is only stored here; this method does not move the player.
    loadedPlayerPose_ = readWorldState(store);
    batch.commit();
}

void CheckPoint::Load_Inventr() {
    Inventar* inventar = _Inventar.get();
    if (!inventar) {
        logDebug("CheckPoint on ", object().name(), ": no _Inventar, the slots are not loaded");
        return;
    }
    SaveStore& store = engine().saveStore();
    // Before the first checkpoint no slot is saved, and empty slots are what a new game has.
    const bool slotsSaved = std::any_of(kSlotKeys.begin(), kSlotKeys.end(),
                                        [&](std::string_view key) { return store.has(key); });
    // Say the first key holds 3, the second is missing and the third holds 99, with 3 in the
    // catalogue and 99 not: the first slot gets item 3, and the other two are warned about and
    // loaded empty.
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i) {
        const std::string_view key = kSlotKeys[i];
        std::int32_t id = 0;
        if (auto v = store.getInt(key)) {
            id = *v;
            if (!inventar->inCatalogue(id)) {
                logWarn(storeName(store), ": key \"", key, "\" holds item ", id,
                        ", which is not in the catalogue of ", inventar->_items.size(),
                        " items; the slot is loaded empty");
                id = 0;
            }
        } else if (slotsSaved && !store.has(key)) {
            logWarn(storeName(store), ": key \"", key,
                    "\" is missing; expected an item id, the slot is loaded empty");
        }
        // Called for id 0 as well, so that an item held before the load does not remain in its
        // slot.
        inventar->SlotLoadItems(static_cast<std::int32_t>(i), id);
    }
}

// Empties the slots in the running game only; the saved ids stay until the next save or ClearSave.
void CheckPoint::inventarClear() {
    Inventar* inventar = _Inventar.get();
    if (!inventar) return;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kSlotKeys.size()); ++i)
        inventar->SlotLoadItems(i, 0);
}

void CheckPoint::ClearSave() {
    // Clears the whole store, not just the slot keys, and leaves the items now in the slots alone.
    engine().saveStore().removeAll();
}

namespace {
const bool registered = reflect<CheckPoint>("CheckPoint", [](TypeBuilder<CheckPoint>& t) {
    t.field("inst", &CheckPoint::inst)
        .field("s0", &CheckPoint::s0)
        .field("s1", &CheckPoint::s1)
        .field("s2", &CheckPoint::s2)
        .field("s3", &CheckPoint::s3)
        .field("_Inventar", &CheckPoint::_Inventar)
        .op("Save_Progerss", &CheckPoint::Save_Progerss)
        .op("Save_Inventr", &CheckPoint::Save_Inventr)
        .op("Load_Progress", &CheckPoint::Load_Progress)
        .op("Load_Inventr", &CheckPoint::Load_Inventr)
        .op("inventarClear", &CheckPoint::inventarClear)
        .op("ClearSave", &CheckPoint::ClearSave);
});
} // namespace

} // namespace gloam
