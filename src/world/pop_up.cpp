/*
 * Starts a new game from the menu: LoadLevel wipes the saved progress, passes the scene index on
 * through the static LoadingLevel::LevelNumber and switches the loading screen on.
 */
#include "world/pop_up.h"

#include "menus/loading_level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/storage/save_store.h"
#include "world/world_keys.h"

namespace gloam {

void PopUp::ClearAllSave() {
    SaveStore& store = engine().saveStore();
    // The world keys and the inventory slots go into one batch, so a single commit covers both.
    SaveStore::Batch batch(store);
    clearWorldState(store);
    for (std::string_view key : kSlotKeys)
        store.setInt(key, 0);
    if (!batch.commit())
        logError("PopUp on ", object().name(), ": the new game was not written to the save store");
}

void PopUp::LoadLevel() {
    ClearAllSave();
    // Set before the image is activated, so that whatever runs on activation already finds the
    // chosen level.
    LoadingLevel::LevelNumber = LevelNumber;
    if (LoadingImage) LoadingImage->setActive(true);
    if (Sound_Main) Sound_Main->setActive(false);
}

namespace {
const bool registered = reflect<PopUp>("PopUp", [](TypeBuilder<PopUp>& t) {
    t.field("LevelNumber", &PopUp::LevelNumber)
        .field("LoadingImage", &PopUp::LoadingImage)
        .field("Sound_Main", &PopUp::Sound_Main)
        .op("ClearAllSave", &PopUp::ClearAllSave)
        .op("LoadLevel", &PopUp::LoadLevel);
});
} // namespace

} // namespace gloam
