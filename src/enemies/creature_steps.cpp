/*
 * Single steps for creature sequences, holding no state between calls: the caller repeats them
 * each frame and decides what comes next. Lookups are tested here, and headFor and distanceTo
 * report a missing target through their result.
 */
#include "enemies/creature_steps.h"

#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam::creature {

void crossFade(Animation* animation, std::string_view clip) {
    if (animation) animation->crossFade(clip);
}

void setSpeed(NavMeshAgent* agent, float speed) {
    if (agent) agent->speed = speed;
}

// True means only that the point exists. With a null agent it is still true, so the caller's loop
// goes on although nothing moves.
bool headFor(NavMeshAgent* agent, const ObjectRef& point) {
    const SceneObject* p = point.get();
    if (!p) return false;
    if (agent) agent->setDestination(p->transform().position());
    return true;
}

std::optional<float> distanceTo(const Component& self, const ObjectRef& other) {
    const SceneObject* o = other.get();
    if (!o) return std::nullopt;
    return Vec3::distance(self.transform().position(), o->transform().position());
}

void setActive(const ObjectRef& o, bool active) {
    if (SceneObject* obj = o.get()) obj->setActive(active);
}

void flyToward(Component& self, const ObjectRef& target, float step, float vanishWithin) {
    const SceneObject* t = target.get();
    if (!t) return;
    Transform& own = self.transform();
    const Vec3 goal = t->transform().position();
    own.setPosition(Vec3::moveTowards(own.position(), goal, step));
    // Measured after the move: from 3 away with step 1 and vanishWithin 2.5, the creature lands at
    // 2 and is destroyed in the same call. The comparison is strict, so a vanishWithin of 0 never
    // destroys.
    if (Vec3::distance(own.position(), goal) < vanishWithin) self.object().destroy();
}

ObjectRef pickPoint(const Component& self, const std::vector<ObjectRef>& points) {
    if (points.empty()) return {};
    // The upper bound has to be exclusive: three points give indices 0, 1 and 2. An empty list has
    // no valid index, hence the early return.
    return points[static_cast<std::size_t>(self.engine().random().range(0, static_cast<int>(points.size())))];
}

} // namespace gloam::creature
