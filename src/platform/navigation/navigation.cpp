/*
 * Keeps a list of registered agents and mirrors them into a crowd built on the current navmesh. On
 * beforeUpdate the agents' parameters go into the crowd, the crowd advances by the frame's delta
 * time, and the resulting positions, with rotations where wanted, come back to the transforms.
 * Replacing the mesh replaces the crowd too, and with it the ids the agents hold.
 */
#include "platform/navigation/navigation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

Navigation::Navigation(Engine& engine) : engine_(engine), crowd_(std::make_unique<NavCrowd>(nullptr)) {
    agents_.reserve(64);
}

Navigation::~Navigation() = default;

void Navigation::setMesh(std::shared_ptr<const NavMesh> mesh) {
    mesh_ = std::move(mesh);
    crowd_ = std::make_unique<NavCrowd>(mesh_);
    // Ids come from the crowd that issued them, so the agents need new ones once the old crowd is
    // gone.
    for (NavMeshAgent* a : agents_)
        a->id_ = crowd_->addAgent(a->transform().position(), a->params(), a->transform().rotation());
}

NavPathStatus Navigation::findPath(Vec3 from, Vec3 to, NavPath& path) const {
    if (!mesh_) {
        path.corners.clear();
        path.status = NavPathStatus::Invalid;
        return path.status;
    }
    return mesh_->findPath(from, to, path);
}

void Navigation::add(NavMeshAgent& agent) {
    // A second entry would put the agent in the crowd twice and overwrite its first id.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.id_ = crowd_->addAgent(agent.transform().position(), agent.params(), agent.transform().rotation());
}

void Navigation::remove(NavMeshAgent& agent) {
    crowd_->removeAgent(agent.id_);
    agent.id_ = {};
    std::erase(agents_, &agent);
}

void Navigation::beforeUpdate() {
    if (agents_.empty()) return;
    // Fields written by gameplay since the last frame take effect now.
    for (NavMeshAgent* a : agents_) a->id_.valid() ? crowd_->setParams(a->id_, a->params()) : void();
    crowd_->update(engine_.time().deltaTime());
    for (NavMeshAgent* a : agents_) {
        if (!crowd_->isOnMesh(a->id_)) continue;
        a->moving_ = true;
        Transform& t = a->transform();
        if (a->updateRotation) t.setPositionAndRotation(crowd_->position(a->id_), crowd_->rotation(a->id_));
        else t.setPosition(crowd_->position(a->id_));
        a->moving_ = false;
    }
}

void Navigation::sceneClosing(Scene&) { setMesh(nullptr); }

} // namespace gloam
