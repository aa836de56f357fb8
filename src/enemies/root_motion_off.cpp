/*
 * Clears the animator's applyRootMotion flag on entering a controller state and sets it on
 * leaving.
 */
#include "enemies/root_motion_off.h"

#include "platform/animation/animator.h"

namespace gloam {

void RootMotionOff::onStateEnter(Animator& animator) {
    animator.applyRootMotion = false;
}

void RootMotionOff::onStateExit(Animator& animator) {
    // Set to true whatever it was on entry, as no earlier value is kept.
    animator.applyRootMotion = true;
}

namespace {
const bool registered = registerStateBehaviour<RootMotionOff>("RootMotionOff");
} // namespace

} // namespace gloam
