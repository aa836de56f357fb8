/*
 * Drives a runner to pointDie and destroys its object on arrival. Die is the whole run as one
 * sequence, which either go starts on the runner itself or Go::pauk starts on another component.
 * Stop is its last step, reached only by arriving.
 */
#include "enemies/clown1.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

namespace {
const bool clown1Registered = reflect<Clown1>("Clown1", [](TypeBuilder<Clown1>& t) {
    t.field("pointDie", &Clown1::pointDie)
        .field("SpeedRunToDie", &Clown1::SpeedRunToDie)
        .field("_Mynavmesh", &Clown1::_Mynavmesh)
        .field("_Animator", &Clown1::_Animator)
        .field("Uzas", &Clown1::Uzas)
        .field("clip", &Clown1::clip)
        .op("go", &Clown1::go)
        .op("Die", &Clown1::Die);
});
const bool goRegistered =
    reflect<Go>("Go", [](TypeBuilder<Go>& t) { t.field("Pauk", &Go::Pauk).op("pauk", &Go::pauk); });

// Near enough to the point to vanish, in metres.
constexpr float kArrival = 2;
} // namespace

void Clown1::go() { startSequence(Die()); }

Sequence Clown1::Die() {
    if (NavMeshAgent* agent = _Mynavmesh.get()) agent->speed = SpeedRunToDie;
    for (;;) {
        // Looked up afresh each frame, so a point that moves is followed. If it is gone the run
        // just ends: no sound, and the runner is not destroyed.
        const SceneObject* point = pointDie.get();
        if (!point) co_return;
        const Vec3 target = point->transform().position();
        // Given every frame: an unreachable point is run at for as long as the runner lives.
        if (NavMeshAgent* agent = _Mynavmesh.get()) agent->setDestination(target);
        if (Animator* body = _Animator.get()) body->setBool("num", true);
        // The limit counts as arrived: at 2.0 the runner vanishes, at 2.1 it runs another frame.
        if (Vec3::distance(transform().position(), target) <= kArrival) {
            Stop();
            co_return;
        }
        co_await nextFrame();
    }
}

void Clown1::Stop() {
    if (clip)
        if (AudioSource* source = Uzas.get()) source->playOneShot(clip);
    // This covers the sequences the runner owns. A run started through Go belongs to that
    // component instead, and is ended by the co_return in Die right after this call.
    stopAllSequences();
    object().destroy();
}

void Go::pauk() {
    // Calling spider->Die() only makes the sequence; startSequence here is what makes this
    // component its owner.
    if (Clown1* spider = Pauk.get()) startSequence(spider->Die());
}

} // namespace gloam
