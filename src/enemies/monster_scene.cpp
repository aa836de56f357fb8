/*
 * Walks two scripted monsters in a straight line, by writing their positions, to one target and
 * then a second. The shared base does the step, the turn and the arrival test, and that test also
 * moves `point` on to `pont2`. Monster_Scene4 does all of it in update and ends the level through
 * the script beside it. Monster_Scene5 turns in update but steps in the Walk sequence, which hands
 * over to Perehod to swap the roads.
 */
#include "enemies/monster_scene.h"

#include <limits>

#include "cutscenes/animation_even_strit_1.h"
#include "inventory/player_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

using player_link::activate;

namespace {
// A missing target is infinitely far away and so never counts as reached. With `pont2` unset,
// nearing the first target empties `point`, the next step returns false, and the walk ends without
// its finale.
float distanceTo(const Transform& self, const ObjectRef& target) {
    const SceneObject* o = target.get();
    return o ? Vec3::distance(self.position(), o->transform().position())
             : std::numeric_limits<float>::infinity();
}
} // namespace

bool ScriptedWalk::stepTowardPoint() {
    const SceneObject* target = point.get();
    if (!target) return false;
    // Scaled by the frame time so the pace does not depend on the frame rate: at speed 3 and a
    // 0.02 s frame the step is at most 0.06 m. moveTowards stops at the target instead of
    // overshooting.
    const float maxStep = speed * engine().time().deltaTime();
    transform().setPosition(
        Vec3::moveTowards(transform().position(), target->transform().position(), maxStep));
    return true;
}

void ScriptedWalk::turnTowardPoint() {
    const SceneObject* target = point.get();
    if (!target) return;
    const Vec3 toward = target->transform().position() - transform().position();
    if (toward.sqrMagnitude() < kEpsilon * kEpsilon) return; // on the spot: keep facing as it is
    const Quat facing = Quat::lookRotation(toward);
    // The frame time is the share of the remaining angle, so the turn eases out: with 90 degrees
    // left, a 0.02 s frame turns it 1.8 degrees, and the next one slightly less.
    transform().setRotation(Quat::slerp(transform().rotation(), facing, engine().time().deltaTime()));
}

bool ScriptedWalk::arrived() {
    // The result depends on `pont2` alone. Coming within 2 m of it ends the walk even if the first
    // target was not reached yet.
    if (distanceTo(transform(), point) <= kArrival) point = pont2;
    return distanceTo(transform(), pont2) <= kArrival;
}

void Monster_Scene4::update() {
    if (!stepTowardPoint()) return;
    turnTowardPoint();
    if (!arrived()) return;
    activate(BlackWindow);
    activate(Audio, false);
    auto* script = getComponent<AnimationEvenStrit_1>();
    if (!script) {
        // Without the script the level cannot end; the monster stays where it is, in sight.
        if (!warned_)
            logWarn("Monster_Scene4 on ", object().name(),
                    ": expected an AnimationEvenStrit_1 on the same object to end the level");
        // The monster stays within reach of the last target, so update comes here again every
        // frame; the flag keeps the log to one warning.
        warned_ = true;
        return;
    }
    // Must come before destroy, since the script sits on the same object.
    script->CheckPoint();
    object().destroy();
}

void Monster_Scene5::start() {
    startSequence(Walk());
}

void Monster_Scene5::update() {
    turnTowardPoint();
}

Sequence Monster_Scene5::Walk() {
    // A false step means there is no target left; the walk then ends without the road transition.
    while (stepTowardPoint()) {
        if (arrived()) {
            startSequence(Perehod());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence Monster_Scene5::Perehod() {
    activate(BlackWindow);
    // Gives the black screen time to appear before the roads change behind it.
    co_await wait(0.1f);
    activate(newroad);
    activate(punnelOption);
    activate(thisroad, false);
}

void Monster_Scene5::Buttin() {
    startSequence(Perehod());
}

namespace {
template <class T> void walkFields(TypeBuilder<T>& t) {
    t.field("point", &T::point)
        .field("pont2", &T::pont2)
        .field("BlackWindow", &T::BlackWindow)
        .field("speed", &T::speed);
}

// One initialiser registers both types; the returned true only gives the constant a value.
const bool registered = [] {
    reflect<Monster_Scene4>("Monster_Scene4", [](TypeBuilder<Monster_Scene4>& t) {
        walkFields(t);
        t.field("Audio", &Monster_Scene4::Audio);
    });
    reflect<Monster_Scene5>("Monster_Scene5", [](TypeBuilder<Monster_Scene5>& t) {
        walkFields(t);
        t.field("thisroad", &Monster_Scene5::thisroad)
            .field("newroad", &Monster_Scene5::newroad)
            .field("punnelOption", &Monster_Scene5::punnelOption)
            .op("Perehod", &Monster_Scene5::Perehod)
            .op("Buttin", &Monster_Scene5::Buttin);
    });
    return true;
}();
} // namespace

} // namespace gloam
