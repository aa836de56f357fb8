/*
 * Plays a timed death scene as soon as the object wakes, then gives the view back to the player.
 * The Instruktion component on the object named INSTRUCTION supplies what is switched at the end:
 * black screen, quest camera, player, enemies and canvases. Without it the sequence stops before
 * the first colour change, and the object is not destroyed.
 */
#include "enemies/pig.h"

#include "enemies/creature_steps.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"
#include "world/instruktion.h"

namespace gloam {

namespace {
const bool registered = reflect<Pig>("Pig", [](TypeBuilder<Pig>& t) {
    t.field("pig", &Pig::pig).field("mask", &Pig::mask).field("pink", &Pig::pink).field("black", &Pig::black);
});
} // namespace

void Pig::awake() { startSequence(DeathScene()); }

Sequence Pig::DeathScene() {
    SceneObject* registry = engine().scene().find("INSTRUCTION");
    Inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    if (!Inst) {
        logWarn("Pig on ", object().name(), ": no Instruktion on an object named INSTRUCTION; the scene stops");
        co_return;
    }
    setBodyMaterial(pink);
    co_await wait(4);
    setBodyMaterial(black);
    co_await wait(1);
    creature::crossFade(getComponent<Animation>(), "DeathBlack");
    co_await wait(5);
    // Back to play, under the black screen.
    Instruktion* r = Inst.get();
    // Inst is read again after ten seconds of waits (4 + 1 + 5), as the registry may have gone
    // meanwhile. In that case only the mask is shown and the pig removed.
    if (r) creature::setActive(r->BlakWindows, true);
    creature::setActive(mask, true);
    if (r) {
        // There is no wait between these switches, so the camera and the player change over in the
        // same step.
        creature::setActive(r->CameraQuest, false);
        for (const ObjectRef* o : {&r->Player, &r->AllEnemies, &r->CanvasUI, &r->CanvasControl})
            creature::setActive(*o, true);
    }
    object().destroy();
}

// A missing body or renderer is only logged; the scene keeps its timing and still reaches the
// switch back to the player.
void Pig::setBodyMaterial(const MaterialDesc* material) {
    SceneObject* body = pig.get();
    Renderer* renderer = body ? body->getComponent<Renderer>() : nullptr;
    if (renderer) renderer->material = material;
    else logDebug("Pig on ", object().name(), ": no body renderer to colour");
}

} // namespace gloam
