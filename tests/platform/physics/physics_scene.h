#pragma once
// Small scenes built in code for the physics tests.

#include "platform/physics/physics_world.h"

#include <vector>

namespace gloam::test {

inline constexpr float kStep = 0.02f;

struct PhysicsScene {
    PhysicsWorld world;
    std::vector<ContactEvent> events;

    BodyId box(Vec3 centre, Vec3 halfExtents, uint64_t user = 0, int layer = 0,
               Quat rotation = Quat::identity()) {
        BodyDesc d;
        d.shape = Shape::box(halfExtents);
        d.position = centre;
        d.rotation = rotation;
        d.user = user;
        d.layer = layer;
        return world.addBody(d);
    }
    // A floor whose top is at y = 0.
    BodyId floor(float halfSize = 50, uint64_t user = 0) {
        return box({0, -0.5f, 0}, {halfSize, 0.5f, halfSize}, user);
    }
    BodyId trigger(Vec3 centre, Vec3 halfExtents, uint64_t user = 0) {
        BodyDesc d;
        d.shape = Shape::box(halfExtents);
        d.position = centre;
        d.trigger = true;
        d.user = user;
        return world.addBody(d);
    }
    BodyId dynamicBox(Vec3 centre, Vec3 halfExtents, uint64_t user = 0, float mass = 1) {
        BodyDesc d;
        d.shape = Shape::box(halfExtents);
        d.position = centre;
        d.motion = Motion::Dynamic;
        d.mass = mass;
        d.user = user;
        return world.addBody(d);
    }
    // A character whose feet are at `feet`: capsule radius 0.4, height 1.8, centre 0.9 up.
    BodyId character(Vec3 feet, uint64_t user = 0, float stepOffset = 0.4f, float slopeLimit = 45) {
        CharacterDesc d;
        d.settings.radius = 0.4f;
        d.settings.height = 1.8f;
        d.settings.center = {0, 0.9f, 0};
        d.settings.stepOffset = stepOffset;
        d.settings.slopeLimit = slopeLimit;
        d.position = feet;
        d.user = user;
        return world.addCharacter(d);
    }
    // Steps the world and returns the step's events.
    const std::vector<ContactEvent>& step() {
        world.step(kStep);
        world.takeEvents(events);
        return events;
    }
    // Moves a character by velocity × step, then steps the world; returns the step's events.
    const std::vector<ContactEvent>& walk(BodyId c, Vec3 velocity) {
        world.moveCharacter(c, velocity * kStep);
        return step();
    }
    Vec3 position(BodyId id) const { return world.pose(id).position; }
};

} // namespace gloam::test
