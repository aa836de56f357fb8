/*
 * Moves a ghost pig between random points with two sequences that start each other: Patrol walks
 * to a point, Idle fades it out, moves it at once to another point and fades it in. Both share the
 * agent and the animation found in awake. The cycle ends if Patrol has no point to walk to or
 * loses the one it is walking to.
 */
#include "enemies/pig_ghost.h"

#include "enemies/creature_steps.h"
#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

namespace {
const bool registered = reflect<PigGhost>("PigGhost", [](TypeBuilder<PigGhost>& t) {
    t.field("points", &PigGhost::points)
        .field("speedWalk", &PigGhost::speedWalk)
        .op("Patrol", &PigGhost::Patrol)
        .op("Idle", &PigGhost::Idle);
});

constexpr float kArrivedWithin = 5;
constexpr float kFadeOutSeconds = 4;
constexpr float kFadeInSeconds = 3;
} // namespace

void PigGhost::awake() {
    PigNavMesh = getComponent<NavMeshAgent>();
    PigAnimation = getComponent<Animation>();
    startSequence(Patrol());
}

Sequence PigGhost::Patrol() {
    // Needed on every patrol, because Idle leaves the agent's speed at zero.
    creature::setSpeed(PigNavMesh.get(), speedWalk);
    // Picked once, before the loop, so the distance is measured to the same point the agent was
    // sent to.
    const ObjectRef point = creature::pickPoint(*this, points);
    if (!creature::headFor(PigNavMesh.get(), point)) {
        logWarn("PigGhost on ", object().name(), ": no point to walk to");
        co_return;
    }
    for (;;) {
        creature::crossFade(PigAnimation.get(), "Walk2");
        const std::optional<float> d = creature::distanceTo(*this, point);
        // No distance means there is nothing left to measure to; the walk ends here and no
        // sequence follows.
        if (!d) co_return;
        if (*d <= kArrivedWithin) {
            startSequence(Idle());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence PigGhost::Idle() {
    creature::setSpeed(PigNavMesh.get(), 0);
    creature::crossFade(PigAnimation.get(), "IdleDisApiart");
    // The position changes only after this wait; moving sooner would show the jump while the pig
    // is still fading.
    co_await wait(kFadeOutSeconds);
    // The blink: writing the position warps the agent there.
    const ObjectRef point = creature::pickPoint(*this, points);
    // If the picked point no longer exists, the pig fades in again where it stands.
    if (const SceneObject* p = point.get()) transform().setPosition(p->transform().position());
    creature::crossFade(PigAnimation.get(), "IdleApiart");
    co_await wait(kFadeInSeconds);
    startSequence(Patrol());
}

} // namespace gloam
