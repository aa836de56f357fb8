/*
 * Copies the held state of the grab key into the animator's "isGrabbing" flag on every update,
 * using the animator found on the same object at creation.
 */
#include "player/hand_controller.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<HandController>("HandController", [](TypeBuilder<HandController>& t) {
    t.field("animator", &HandController::animator);
});
} // namespace

void HandController::awake() { animator = getComponent<Animator>(); }

void HandController::update() {
    if (Animator* a = animator.get()) a->setBool("isGrabbing", engine().input().key(kGrabKey));
}

} // namespace gloam
