/*
 * Runs the wolf as three sequences that hand over through state: starting one writes its value,
 * and the previous loop stops at its next test. The usual path is idle, then the howl once pointGo
 * is set, then the run begun by the howl clip's event; woolf_Gas goes straight to the run. Arrival
 * switches the whole object off.
 */
#include "enemies/woolf.h"

#include "enemies/creature_steps.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

namespace {
const bool registered = reflect<Woolf>("Woolf", [](TypeBuilder<Woolf>& t) {
    t.field("speed", &Woolf::speed)
        .field("DistToPoint", &Woolf::DistToPoint)
        .field("Point", &Woolf::Point)
        .field("pointGo", &Woolf::pointGo)
        .field("woolf_Gas", &Woolf::woolf_Gas)
        .op("EvenFinishVoi", &Woolf::EvenFinishVoi);
});

constexpr std::int32_t kWaiting = 0;
constexpr std::int32_t kRunningOff = 1;
constexpr std::int32_t kHowling = 2;
} // namespace

void Woolf::awake() {
    _animation = getComponent<Animation>();
    _nawMesh = getComponent<NavMeshAgent>();
    _audioSourse = getComponent<AudioSource>();
    // The components are fetched first because a sequence runs at once up to its first wait and
    // uses them.
    startSequence(woolf_Gas ? ToPoint_1() : Idle());
}

void Woolf::EvenFinishVoi() { startSequence(ToPoint_1()); }

Sequence Woolf::Idle() {
    state = kWaiting;
    creature::setSpeed(_nawMesh.get(), 0);
    while (state == kWaiting) {
        creature::crossFade(_animation.get(), "idleNormal");
        // The howl takes over at once; this loop ends on the next frame by its test.
        if (pointGo) startSequence(Voi());
        co_await nextFrame();
    }
}

Sequence Woolf::Voi() {
    state = kHowling;
    creature::setSpeed(_nawMesh.get(), 0);
    while (state == kHowling) {
        creature::crossFade(_animation.get(), "howl");
        co_await nextFrame();
    }
}

Sequence Woolf::ToPoint_1() {
    state = kRunningOff;
    creature::setSpeed(_nawMesh.get(), speed);
    // On failure state stays 1, so the wolf neither idles nor howls again, and its sound is not
    // started.
    if (!creature::headFor(_nawMesh.get(), Point)) {
        logDebug("Woolf on ", object().name(), ": no Point to run to");
        co_return;
    }
    if (AudioSource* source = _audioSourse.get()) source->play();
    while (state == kRunningOff) {
        creature::crossFade(_animation.get(), "run");
        const std::optional<float> d = creature::distanceTo(*this, Point);
        if (!d) co_return;
        // The radius is inclusive: with DistToPoint 2, a distance of 2 is arrival and 2.1 runs on.
        if (*d <= DistToPoint) {
            object().setActive(false);
            co_return;
        }
        co_await nextFrame();
    }
}

} // namespace gloam
