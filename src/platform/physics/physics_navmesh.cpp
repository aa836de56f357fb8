// The navmesh of a scene, baked from its walkable colliders: gathered on the main thread while the
// scene loads, baked in the load's background work, handed to navigation when the scene starts.

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace gloam {

struct Physics::NavBake {
    const Scene* scene = nullptr; // compared, never used
    std::string source;
    // Written by the loading thread, read once the scene starts.
    std::shared_ptr<const NavMesh> mesh;
    std::string error;
};

namespace {

// Static, solid, walkable colliders of active objects, as they stand before the scene starts.
void gatherWalkable(const Scene& scene, NavGeometry& out) {
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& component : o->components()) {
            const auto* c = dynamic_cast<const Collider*>(component.get());
            if (c && c->walkable && c->enabled() && !c->destroyed() && !c->isTrigger &&
                !c->attachedRigidbody())
                c->addNavGeometry(out);
        }
    }
}

std::string sourceName(const Scene& scene) {
    return cat("the walkable colliders of scene \"", scene.name(), '"');
}

} // namespace

std::function<void()> Physics::prepareScene(Scene& next) {
    // A bake kept for a scene that never started may share this one's address.
    std::erase_if(bakes_, [&](const std::shared_ptr<NavBake>& b) { return b->scene == &next; });
    auto geometry = std::make_shared<NavGeometry>();
    gatherWalkable(next, *geometry);
    if (geometry->triangleCount() == 0) return {};
    // Loads that were superseded leave their bakes behind; a few are plenty to keep.
    if (bakes_.size() >= 4) bakes_.erase(bakes_.begin());
    auto bake = std::make_shared<NavBake>();
    bake->scene = &next;
    bake->source = sourceName(next);
    bakes_.push_back(bake);
    return [bake, geometry, settings = navSettings_] {
        NavBuildResult r = NavMesh::build(*geometry, settings, bake->source);
        bake->mesh = std::move(r.mesh);
        bake->error = std::move(r.error);
    };
}

void Physics::applyBakedMesh(Scene& scene) {
    for (auto it = bakes_.rbegin(); it != bakes_.rend(); ++it) {
        if ((*it)->scene != &scene) continue;
        const std::shared_ptr<NavBake> bake = *it;
        bakes_.erase(std::next(it).base());
        if (bake->mesh)
            engine_.navigation().setMesh(bake->mesh);
        else
            logError("no navmesh for scene \"", scene.name(), "\": ", bake->error);
        return;
    }
}

bool Physics::bakeNavMesh() {
    Scene& scene = engine_.scene();
    NavGeometry geometry;
    gatherWalkable(scene, geometry);
    if (geometry.triangleCount() == 0) {
        logWarn("no navmesh for scene \"", scene.name(), "\": it has no walkable colliders");
        engine_.navigation().setMesh(nullptr);
        return false;
    }
    NavBuildResult r = NavMesh::build(geometry, navSettings_, sourceName(scene));
    if (!r) {
        logError("no navmesh for scene \"", scene.name(), "\": ", r.error);
        return false;
    }
    engine_.navigation().setMesh(std::shared_ptr<const NavMesh>(std::move(r.mesh)));
    return true;
}

} // namespace gloam
