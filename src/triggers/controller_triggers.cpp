/*
 * Starts animation controllers in one of two ways: raising a bool parameter on one that is already
 * there, or enabling the controller itself. Four of the six volumes can also set a flag in
 * SaveItems, two of them only when a bool set on the volume asks for it.
 */
#include "triggers/controller_triggers.h"

#include "platform/core/reflection.h"
#include "world/save_items.h"

namespace gloam {

// The parameter here is "num", where the other bools raised below are "active"; the string has to
// match the controller's own parameter.
void trigerAnimator::fire(Collider&) { setBool(witch, "num", true); }

namespace {
const bool trigerAnimatorRegistered = reflect<trigerAnimator>(
    "trigerAnimator", [](TypeBuilder<trigerAnimator>& t) { t.field("witch", &trigerAnimator::witch); });
} // namespace

void TriggerActiveAnimation::fire(Collider&) {
    setBool(_animator, "active", true);
    // scene_1 decides only the record; the animation is started either way.
    if (scene_1) SaveItems::body = true;
}

namespace {
const bool triggerActiveAnimationRegistered =
    reflect<TriggerActiveAnimation>("TriggerActiveAnimation", [](TypeBuilder<TriggerActiveAnimation>& t) {
        t.field("_animator", &TriggerActiveAnimation::_animator).field("scene_1", &TriggerActiveAnimation::scene_1);
    });
} // namespace

void TriggerAnimationTrue::fire(Collider&) {
    // The two flags are independent: with both set both scenes are recorded, with neither none is,
    // and the controller is enabled in every case.
    if (kalitka) SaveItems::triggerkalitka = true;
    if (car) SaveItems::TachkaRing = true;
    enable(_Animator.get());
}

namespace {
const bool triggerAnimationTrueRegistered =
    reflect<TriggerAnimationTrue>("TriggerAnimationTrue", [](TypeBuilder<TriggerAnimationTrue>& t) {
        t.field("_Animator", &TriggerAnimationTrue::_Animator)
            .field("car", &TriggerAnimationTrue::car)
            .field("kalitka", &TriggerAnimationTrue::kalitka);
    });
} // namespace

void TriggerGerl::fire(Collider&) { setBool(_animator, "active", true); }

namespace {
const bool triggerGerlRegistered = reflect<TriggerGerl>(
    "TriggerGerl", [](TypeBuilder<TriggerGerl>& t) { t.field("_animator", &TriggerGerl::_animator); });
} // namespace

void TriggerZombieHospital::fire(Collider&) {
    // Unconditional, unlike the records above, as this volume has no bool to choose its scene.
    SaveItems::TriggerMonster = true;
    setBool(_animMonstr, "active", true);
}

namespace {
const bool triggerZombieHospitalRegistered =
    reflect<TriggerZombieHospital>("TriggerZombieHospital", [](TypeBuilder<TriggerZombieHospital>& t) {
        t.field("_animMonstr", &TriggerZombieHospital::_animMonstr);
    });
} // namespace

void Triggerbutcher::fire(Collider&) {
    enable(WCDoor.get());
    SaveItems::SwinToilet = true;
}

namespace {
const bool triggerbutcherRegistered = reflect<Triggerbutcher>(
    "Triggerbutcher", [](TypeBuilder<Triggerbutcher>& t) { t.field("WCDoor", &Triggerbutcher::WCDoor); });
} // namespace

} // namespace gloam
