#pragma once
// On a state of a controller: the animation does not move its object while that state plays
// (a turn or an attack in place), and does again once it is left.

#include "platform/animation/state_behaviour.h"

namespace gloam {

class RootMotionOff : public StateBehaviour {
  public:
    void onStateEnter(Animator& animator) override;
    void onStateExit(Animator& animator) override;
};

} // namespace gloam
