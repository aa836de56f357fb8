#pragma once
// The navigation service: the current scene's navmesh and the agents that walk on it.

#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"

namespace gloam {

class Engine;
class NavMeshAgent;

class Navigation : public EngineSystem {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    // Replaces the navmesh; agents are put on the new one where they stand.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd& crowd() { return *crowd_; }

    // A path for someone who is not an agent (the scripted player); Invalid without a mesh.
    NavPathStatus findPath(Vec3 from, Vec3 to, NavPath& path) const;

    void beforeUpdate() override;
    void sceneClosing(Scene&) override;

private:
    friend class NavMeshAgent;
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    Engine& engine_;
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
};

} // namespace gloam
