/*
 * Runs the spike trap in two halves: the trigger callbacks set "num" on the Animator, and the
 * clip's events raise and lower the static pickAttack. SimpleFire reads that pulse for volumes
 * tagged "Enemy" and lowers it after acting on it. All traps share the one pulse.
 */
#include "enemies/shipy.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/physics/collider.h"

namespace gloam {

void Shipy::awake() {
    anim = getComponent<Animator>();
}

void Shipy::onTriggerEnter(Collider& other) {
    spikesOut(other, true);
}

void Shipy::onTriggerExit(Collider& other) {
    spikesOut(other, false);
}

void Shipy::spikesOut(Collider& other, bool out) {
    // Other colliders, such as a passing monster, neither bring the spikes out nor send them back.
    if (!other.compareTag("Player")) return;
    if (Animator* a = anim.get())
        a->setBool("num", out);
    else
        logDebug("Shipy on ", object().name(), ": no controller for its spikes");
}

bool Shipy::Attack() {
    return pickAttack = true;
}

bool Shipy::AttackOff() {
    return pickAttack = false;
}

namespace {
const bool registered = reflect<Shipy>("Shipy", [](TypeBuilder<Shipy>& t) {
    t.op("Attack", &Shipy::Attack).op("AttackOff", &Shipy::AttackOff);
});
const bool staticsRegistered = registerStaticReset("Shipy", [] { Shipy::resetStatics(); });
} // namespace

} // namespace gloam
