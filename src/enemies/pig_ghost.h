#pragma once
// The ghost pig: walks to a random point, fades out, blinks to another and walks on, for as long
// as it exists.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class NavMeshAgent;

class PigGhost : public Component {
  public:
    std::vector<ObjectRef> points; // walk and blink targets; at least one
    float speedWalk = 0;

    void awake() override;

    Sequence Patrol();
    Sequence Idle();

  private:
    Ref<NavMeshAgent> PigNavMesh;
    Ref<Animation> PigAnimation;
};

} // namespace gloam
