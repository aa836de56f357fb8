/*
 * Carries out what each volume does on entry, after awake has put its target in the waiting state
 * or looked up the component it needs. PointLight21 alone goes on working after the entry: fire
 * sets triggerIn, and update then turns the character frame by frame.
 */
#include "triggers/activator_volumes.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void LightActivator::awake() {
    activate(toActivate, false);
}

void LightActivator::fire(Collider&) {
    activate(toActivate);
}

void DeActivator::fire(Collider&) {
    activate(obj, false);
}

void AnimationPlayer::awake() {
    if (SceneObject* o = obj.get()) anim = o->getComponent<Animation>();
}

void AnimationPlayer::fire(Collider&) {
    if (Animation* a = anim.get())
        a->play();
    else
        skipped("no animation to play");
}

namespace {
constexpr float kFacedYaw = 185;
constexpr float kTurnRate = 2; // share of the remaining turn made per second, at most all of it
} // namespace

void PointLight21::awake() {
    if (SceneObject* o = toActivate.get()) {
        anim = o->getComponent<Animator>();
        // Held off here so that the enable in fire is what starts it.
        if (Animator* a = anim.get()) a->setEnabled(false);
    }
    // The turn starts from the yaw the character has at creation, not the one it has on entry.
    if (SceneObject* c = character.get()) rotY = c->transform().eulerAngles().y;
}

void PointLight21::fire(Collider&) {
    enable(anim.get());
    triggerIn = true;
}

void PointLight21::update() {
    if (!triggerIn) return;
    // From a yaw of 5, a frame of 0.1 seconds covers 0.2 of the remaining 180 degrees and gives
    // 41. The cap makes a frame of half a second or more land on 185 instead of overshooting.
    rotY += (kFacedYaw - rotY) * std::min(1.0f, kTurnRate * engine().time().deltaTime());
    SceneObject* c = character.get();
    if (!c) return;
    // Pitch and roll are read afresh and kept, while yaw comes from rotY, so a yaw set elsewhere
    // is overwritten.
    const Vec3 e = c->transform().eulerAngles();
    c->transform().setEulerAngles({e.x, rotY, e.z});
}

namespace {
const bool registered = [] {
    reflect<LightActivator>("LightActivator", [](TypeBuilder<LightActivator>& t) {
        t.field("toActivate", &LightActivator::toActivate);
    });
    reflect<DeActivator>("DeActivator",
                         [](TypeBuilder<DeActivator>& t) { t.field("obj", &DeActivator::obj); });
    reflect<AnimationPlayer>("AnimationPlayer", [](TypeBuilder<AnimationPlayer>& t) {
        t.field("obj", &AnimationPlayer::obj).field("anim", &AnimationPlayer::anim);
    });
    reflect<PointLight21>("PointLight21", [](TypeBuilder<PointLight21>& t) {
        t.field("toActivate", &PointLight21::toActivate)
            .field("character", &PointLight21::character)
            .field("anim", &PointLight21::anim)
            .field("triggerIn", &PointLight21::triggerIn)
            .field("rotY", &PointLight21::rotY);
    });
    return true;
}();
} // namespace

} // namespace gloam
