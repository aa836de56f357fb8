#pragma once
// The girl once she is with the player: she stands while he is near and walks after him when he
// gets 7 m away, until she is within 5 m again. The gap between the two keeps her from starting
// and stopping at every step he takes.

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

class GirlGoinPlayer : public Component {
  public:
    static constexpr float kFollowFrom = 7; // metres: she sets off at this distance or more
    static constexpr float kStopWithin = 5; // metres: she stops at this distance or less

    ObjectRef Player;
    float SpeedRun = 0; // her agent's speed while she walks to him

    void awake() override;

    Sequence Idle();
    Sequence GoToPlayer();

  private:
    void setWalking(bool walking);
    float distanceToPlayer() const; // infinite without a player

    Ref<NavMeshAgent> _Mynavmesh;
    Ref<Animator> myAnimator; // "num" is true while she walks
};

} // namespace gloam
