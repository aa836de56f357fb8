/*
 * Sends a NavMeshAgent after a target that may move, by giving it the target's current position
 * every frame.
 */
#include "enemies/sample_nav_mesh.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void SampleNavMesh::awake() {
    Agent = getComponent<NavMeshAgent>();
}

void SampleNavMesh::update() {
    NavMeshAgent* agent = Agent.get();
    const SceneObject* target = Target.get();
    // While either one is missing the frame is skipped, and the last destination is not cleared
    // here.
    if (agent && target) agent->setDestination(target->transform().position());
}

namespace {
const bool registered = reflect<SampleNavMesh>(
    "SampleNavMesh", [](TypeBuilder<SampleNavMesh>& t) { t.field("Target", &SampleNavMesh::Target); });
} // namespace

} // namespace gloam
