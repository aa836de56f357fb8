/*
 * Forwards a component's calls to the agent that stands for it in the navigation crowd, found by
 * id_. Enabling adds the component to navigation and disabling removes it; while id_ is not valid,
 * queries return neutral values and commands leave the crowd alone. Writes to the transform from
 * elsewhere arrive in onTransformChanged and are passed on to the crowd, while moving_ marks the
 * component's own writes, which must not be.
 */
#include "platform/navigation/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/navigation/navigation.h"

namespace gloam {

namespace {
// A write that leaves the object within this of the agent (squared, m²) has not moved it.
constexpr float kStillSquared = 1e-8f;

const bool registered = reflect<NavMeshAgent>("NavMeshAgent", [](TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .op("ResetPath", &NavMeshAgent::resetPath);
});
} // namespace

Navigation* NavMeshAgent::navigation() const { return id_.valid() ? &engine().navigation() : nullptr; }

NavAgentParams NavMeshAgent::params() const {
    // The order must match the members of NavAgentParams. Six of the seven values are floats, so
    // two swapped ones would still compile.
    return {speed, acceleration, angularSpeed, stoppingDistance, radius, height, updateRotation};
}

void NavMeshAgent::onEnable() {
    watchTransform();
    engine().navigation().add(*this);
}

void NavMeshAgent::onDisable() { engine().navigation().remove(*this); }

void NavMeshAgent::onTransformChanged() {
    // Code that moves an agent's object warps the agent; code that only turns it keeps its path.
    if (moving_ || !id_.valid()) return;
    NavCrowd& crowd = engine().navigation().crowd();
    const Vec3 position = transform().position();
    // The limit equals 0.1 mm. A shift of 0.05 mm squares to 2.5e-9 and only passes on the
    // rotation; one of 1 mm squares to 1e-6 and warps, which drops the path and zeroes the
    // velocity.
    if ((position - crowd.position(id_)).sqrMagnitude() <= kStillSquared) crowd.setRotation(id_, transform().rotation());
    else crowd.warp(id_, position);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    Navigation* nav = navigation();
    // True means the target was accepted, not that it can be reached: the crowd plans a new target
    // in its next update, and remainingDistance is infinite until then.
    return nav && nav->crowd().setDestination(id_, target);
}

Vec3 NavMeshAgent::destination() const {
    Navigation* nav = navigation();
    return nav ? nav->crowd().destination(id_) : transform().position();
}

void NavMeshAgent::resetPath() {
    if (Navigation* nav = navigation()) nav->crowd().resetPath(id_);
}

bool NavMeshAgent::warp(Vec3 position) {
    Navigation* nav = navigation();
    if (!nav) return false;
    const bool ok = nav->crowd().warp(id_, position);
    moving_ = true;
    // On success the object takes the crowd's position, which was snapped to the mesh and may
    // differ from the request. On failure it still goes where asked, while the crowd's agent stays
    // where it was.
    transform().setPosition(ok ? nav->crowd().position(id_) : position);
    moving_ = false;
    return ok;
}

bool NavMeshAgent::isStopped() const {
    Navigation* nav = navigation();
    return nav && nav->crowd().isStopped(id_);
}

void NavMeshAgent::setStopped(bool stopped) {
    if (Navigation* nav = navigation()) nav->crowd().setStopped(id_, stopped);
}

bool NavMeshAgent::hasPath() const {
    Navigation* nav = navigation();
    return nav && nav->crowd().hasPath(id_);
}

bool NavMeshAgent::pathPending() const {
    Navigation* nav = navigation();
    return nav && nav->crowd().pathPending(id_);
}

bool NavMeshAgent::isOnNavMesh() const {
    Navigation* nav = navigation();
    return nav && nav->crowd().isOnMesh(id_);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    Navigation* nav = navigation();
    return nav ? nav->crowd().pathStatus(id_) : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    Navigation* nav = navigation();
    // Zero also comes back when there is no path, so it proves arrival only together with hasPath.
    return nav ? nav->crowd().remainingDistance(id_) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    Navigation* nav = navigation();
    return nav ? nav->crowd().velocity(id_) : Vec3{};
}

} // namespace gloam
