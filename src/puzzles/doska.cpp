/*
 * Closes the level once the three mask flags in SaveItems are set. Check tests them at creation
 * and again whenever it is called, and does nothing while one is missing. The change of view needs
 * the registry; the sound and the end-of-level record do not.
 */
#include "puzzles/doska.h"

#include "cutscenes/animation_even_strit_1.h"
#include "inventory/player_link.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
using player_link::activate;
using player_link::deactivate;

bool allMasksPlaced() {
    return SaveItems::MaskaSchastiya && SaveItems::MaskaZlosty && SaveItems::MaskaStraha;
}
} // namespace

// The registry is looked up before Check, which may close the level at once and needs it to switch
// the cameras.
void Doska::awake() {
    if (SceneObject* registry = engine().scene().findWithTag("INSTRUKTION"))
        inst = registry->getComponent<Instruktion>();
    if (!inst)
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    Check();
}

// Nothing remembers that the level was closed, so another call with all masks placed runs the
// whole closing again.
void Doska::Check() {
    if (!allMasksPlaced()) return;
    if (Instruktion* r = inst.get()) {
        for (const ObjectRef* o : {&r->Player, &r->AllEnemies, &r->CanvasControl, &r->CanvasUI})
            deactivate(*o);
        activate(r->CameraQuest);
        if (SceneObject* camera = r->CameraQuest.get())
            if (Animator* move = camera->getComponent<Animator>()) {
                // The Animator is enabled here as well, so the camera's move does not depend on it
                // having been left on in the scene.
                move->setEnabled(true);
                move->setInteger("num", kClosingMove);
            }
    }
    if (Animator* s = Sound.get()) s->setBool("finish", true);
    if (AnimationEvenStrit_1* script = checkpoint.get())
        script->CheckPoint();
    else
        logWarn(typeName(), " on ", object().name(),
                ": no level event script to record the end of the level");
}

namespace {
const bool registered = reflect<Doska>("Doska", [](TypeBuilder<Doska>& t) {
    t.field("Sound", &Doska::Sound).field("checkpoint", &Doska::checkpoint).op("Check", &Doska::Check);
});
} // namespace

} // namespace gloam
