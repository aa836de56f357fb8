/*
 * Plays one pull of the lever as a timed sequence, which opens the door, waits, shuts it and waits
 * again.
 */
#include "puzzles/richag.h"

#include "inventory/items.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
constexpr int kReachableLayer = 0;

void setDoorOpen(const Ref<Animator>& door, bool open) {
    if (Animator* a = door.get()) a->setBool("num", open);
}
} // namespace

void Richag::StratRight() {
    startSequence(Right());
}

Sequence Richag::Right() {
    if (Animation* a = getComponent<Animation>()) a->crossFade("right");
    setDoorOpen(Door, true);
    // Moved off the reachable layer before the first wait, so that no second pull starts another
    // Right over this one; the waits keep it there for 1 + 35 = 36 seconds.
    object().setLayer(Items::kIgnoredLayer);
    co_await wait(kDoorOpenSeconds);
    if (Animation* a = getComponent<Animation>()) a->crossFade("left");
    setDoorOpen(Door, false);
    co_await wait(kOutOfReachSeconds);
    object().setLayer(kReachableLayer);
}

namespace {
const bool registered = reflect<Richag>("Richag", [](TypeBuilder<Richag>& t) {
    t.field("Door", &Richag::Door).op("StratRight", &Richag::StratRight).op("Right", &Richag::Right);
});
} // namespace

} // namespace gloam
