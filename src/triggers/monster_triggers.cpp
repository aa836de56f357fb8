/*
 * Turns contacts with two kinds of volume into the PlayerDetective flag of a monster, and for the
 * girl also into a running chase. The girl's volume acts on entry alone. The ladder's spreads its
 * work over three contacts: entry notes the player, each stay copies or clears detection, and his
 * exit undoes both.
 */
#include "triggers/monster_triggers.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace gloam {

void TriggerStartMonstr::fire(Collider&) {
    // The volume stays, so an entry made while GerlMonstr is false does nothing, and one made
    // after it is set starts the chase.
    if (!GerlMonstr) return;
    GerlAI* girl = _Gerl.get();
    if (!girl) {
        skipped("no _Gerl to set on the player");
        return;
    }
    girl->PlayerDetective = true;
    // A girl switched off has no chase to run: it would only start the chase music.
    if (!girl->object().activeInHierarchy()) {
        skipped("_Gerl is switched off, so no chase");
        return;
    }
    // Two chases at once would follow, swing and play her sounds twice over.
    stopSequence(chase_);
    // The handle is kept so that the next entry can stop this very run.
    chase_ = startSequence(girl->Chase());
}

namespace {
const bool triggerStartMonstrRegistered =
    reflect<TriggerStartMonstr>("TriggerStartMonstr", [](TypeBuilder<TriggerStartMonstr>& t) {
        t.field("GerlMonstr", &TriggerStartMonstr::GerlMonstr).field("_Gerl", &TriggerStartMonstr::_Gerl);
    });
constexpr std::string_view kLadderMonsterTag = "EnemyM";
} // namespace

void TriggerLestnicaBag::fire(Collider&) { Lestnica2 = true; }

// With the player inside, a stay from "EnemyM" sets detection, while his own stay writes nothing,
// so it cannot undo the monster's.
void TriggerLestnicaBag::onTriggerStay(Collider& other) {
    if (other.compareTag(kLadderMonsterTag)) setDetected(Lestnica2);
    else if (!Lestnica2) setDetected(false);
}

void TriggerLestnicaBag::onTriggerExit(Collider& other) {
    // Exits arrive unfiltered; without this check the monster stepping out would count as the
    // player leaving.
    if (!admits(other)) return;
    Lestnica2 = false;
    setDetected(false);
}

void TriggerLestnicaBag::setDetected(bool detected) {
    if (MonstrAI* monster = _MonstrAI.get()) monster->PlayerDetective = detected;
}

namespace {
const bool triggerLestnicaBagRegistered =
    reflect<TriggerLestnicaBag>("TriggerLestnicaBag", [](TypeBuilder<TriggerLestnicaBag>& t) {
        t.field("Lestnica2", &TriggerLestnicaBag::Lestnica2).field("_MonstrAI", &TriggerLestnicaBag::_MonstrAI);
    });
} // namespace

} // namespace gloam
