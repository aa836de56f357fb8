/*
 * Starts the runner, places the aggressive clown and arms the next clown volume as their volumes
 * fire. The last two are gated by ready(): one by the static clown mark, the other by whether the
 * aggressive clown is active.
 */
#include "triggers/clown_triggers.h"

#include "enemies/check_clown.h"
#include "enemies/clown1.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/state_probes.h"
#include "platform/core/statics.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

void triggerClown1::fire(Collider&) {
    // Recorded first and without condition, so the story flag is set even if there is no runner.
    SaveItems::GirlRun = true;
    if (Clown1* runner = Clown.get()) runner->go();
    else skipped("no runner to start");
}

namespace {
const bool triggerClown1Registered =
    reflect<triggerClown1>("triggerClown1", [](TypeBuilder<triggerClown1>& t) { t.field("Clown", &triggerClown1::Clown); });
} // namespace

void TriggerScriptActive::fire(Collider&) {
    // Marked and watched before it wakes: a clown put down out of the player's reach gives up at
    // once, and its vanishing must clear the mark and the look rather than be overwritten by them.
    clown = true;
    enable(Player.get());
    if (SceneObject* c = Clown.get()) {
        // Moved while the clown is still to be activated, so it wakes at the marker. With no
        // marker it is activated where it stands.
        if (SceneObject* at = ClownIstant.get())
            c->transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
        else skipped("no ClownIstant to place the clown at");
        c->setActive(true);
    } else {
        skipped("no Clown to place");
    }
}

namespace {
const bool triggerScriptActiveRegistered =
    reflect<TriggerScriptActive>("TriggerScriptActive", [](TypeBuilder<TriggerScriptActive>& t) {
        t.field("Clown", &TriggerScriptActive::Clown)
            .field("Player", &TriggerScriptActive::Player)
            .field("ClownIstant", &TriggerScriptActive::ClownIstant);
    });
// A static isn't rebuilt with the level's objects, so its reset has to be registered separately.
const bool triggerScriptActiveStatics =
    registerStaticReset("TriggerScriptActive", [] { TriggerScriptActive::resetStatics(); });
// Scripted runs see whether a clown is about.
const bool triggerScriptActiveProbed =
    registerStateProbe("TriggerScriptActive.clown", [](Engine&) { return Value(TriggerScriptActive::clown); });
} // namespace

void triggerActiveObject::awake() {
    if (SceneObject* registry = engine().scene().find("INSTRUCTION"))
        if (Instruktion* found = registry->getComponent<Instruktion>()) inst = found;
    if (!inst) skipped("no Instruktion on an object named INSTRUCTION");
}

bool triggerActiveObject::ready() const {
    const Instruktion* r = inst.get();
    // With no Instruktion the volume is never ready, which is what lets fire use inst without a
    // test.
    if (!r) return false;
    const SceneObject* aggressive = r->ClownAgressive.get();
    // An unset clown counts as gone. The test is on the hierarchy, so a clown under an inactive
    // parent counts as gone too, even if its own switch is on.
    return !aggressive || !aggressive->activeInHierarchy();
}

// Relies on ready() having passed: inst is dereferenced here unchecked.
void triggerActiveObject::fire(Collider&) { activate(inst->triggerClown2); }

namespace {
const bool triggerActiveObjectRegistered = reflect<triggerActiveObject>(
    "triggerActiveObject", [](TypeBuilder<triggerActiveObject>& t) { t.field("inst", &triggerActiveObject::inst); });
} // namespace

} // namespace gloam
