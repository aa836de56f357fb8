/*
 * Answers a solved power panel by starting the carousel and its sounds, playing the camera's move,
 * retiring the electric box and saving. start subscribes to the panel's onComplete, which fires
 * after the lamps have finished blinking. The changes to the scene come first, then the save, and
 * the star is removed last. Each object is optional, and a missing one is skipped without stopping
 * the rest.
 */
#include "puzzles/game_sample_electric1.h"

#include "inventory/items.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/storage/save_store.h"
#include "puzzles/electric1.h"
#include "puzzles/get_karusel.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam {

void GameSample_Electric1::start() {
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    // Both references come from the same tagged object; without it they are null, and OnComplete
    // skips the box and the checkpoint.
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    c = registry ? registry->getComponent<CheckPoint>() : nullptr;
    if (!c.get()) logWarn(typeName(), " on ", object().name(), ": no CheckPoint on an object tagged INSTRUKTION");
    if (Electric1* panel = electric1.get()) {
        // Held by handle: a reaction destroyed before the show ends is simply not called.
        panel->onComplete.addListener([self = Ref<GameSample_Electric1>(this)] {
            if (GameSample_Electric1* reaction = self.get()) reaction->OnComplete();
        });
    } else {
        logWarn(typeName(), " on ", object().name(), ": no Electric1 panel to listen to");
    }
}

// Also registered as an operation, so it can run without the panel having been solved.
void GameSample_Electric1::OnComplete() {
    if (Animator* a = Karuselka.get()) a->setEnabled(true);
    if (SceneObject* sounds = ZvukiKarusel.get()) sounds->setActive(true);
    for (const Ref<Animation>& ref : Karusel)
        if (Animation* a = ref.get()) a->setEnabled(true);
    if (SceneObject* camera = CameraElectro.get())
        if (Animator* a = camera->getComponent<Animator>()) a->setEnabled(true);
    // A solved panel has already paused itself; when this is called directly, the pause stops
    // further clicks and lamp updates.
    if (Electric1* panel = electric1.get()) panel->gamePause = true;
    if (Instruktion* r = inst.get())
        if (SceneObject* box = r->Electro.get()) box->setLayer(Items::kIgnoredLayer);
    // Get_Karusel tests this static before a ride; while it is false, the player only gets the
    // no-power line. Being static, it opens every carousel at once.
    Get_Karusel::electrisity = true;
    if (SceneObject* background = AudioSourseBackground.get()) background->setActive(true);
    {
        SaveStore& store = engine().saveStore();
        // The inner block limits the batch to the save, so it is finished before the star is
        // destroyed.
        SaveStore::Batch batch(store); // the marker lands with the checkpoint
        if (CheckPoint* checkpoint = c.get()) checkpoint->Save_Progerss();
        // Written even when there is no checkpoint; the batch then holds the marker alone.
        store.setBool(kFirstSaveKey, SaveItems::FirstSave);
        batch.commit();
    }
    if (SceneObject* star = Star.get()) star->destroy();
}

namespace {
const bool registered =
    reflect<GameSample_Electric1>("GameSample_Electric1", [](TypeBuilder<GameSample_Electric1>& t) {
        t.field("Karusel", &GameSample_Electric1::Karusel)
            .field("Karuselka", &GameSample_Electric1::Karuselka)
            .field("ZvukiKarusel", &GameSample_Electric1::ZvukiKarusel)
            .field("Star", &GameSample_Electric1::Star)
            .field("electric1", &GameSample_Electric1::electric1)
            .field("CameraElectro", &GameSample_Electric1::CameraElectro)
            .field("AudioSourseBackground", &GameSample_Electric1::AudioSourseBackground)
            .op("OnComplete", &GameSample_Electric1::OnComplete);
    });
} // namespace

} // namespace gloam
