#pragma once
// Walks its object after a target over the navmesh, for as long as it exists.

#include "platform/core/component.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

class SampleNavMesh : public Component {
  public:
    ObjectRef Target;

    void awake() override;
    void update() override;

  private:
    Ref<NavMeshAgent> Agent;
};

} // namespace gloam
