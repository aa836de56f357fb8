/*
 * Fills an engine's scene with the floor and boxes of the shared workload data, and puts capsule
 * characters into it. FreeSpots tests its candidates against the engine's physics, so the level
 * has to be built before spots are asked for.
 */
#include "bench/workload_level.h"

#include "../../bench/workload_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"

namespace gloam::app::bench {

namespace {
void addBox(Engine& engine, const std::string& name, Vec3 center, Vec3 halfExtents) {
    SceneObject& o = engine.scene().createObject(name);
    o.transform().setPosition(center);
    auto& box = o.addComponent<BoxCollider>();
    // The data holds half extents and the collider takes full edge lengths: a half extent of 50
    // becomes 100.
    box.size = halfExtents * 2.0f;
    box.walkable = true;
}
} // namespace

void buildWorkloadLevel(Engine& engine) {
    addBox(engine, "Floor", gloam::bench::kWorkloadFloorCenter, gloam::bench::kWorkloadFloorHalf);
    int i = 0;
    for (const gloam::bench::WorkloadBox& b : gloam::bench::workloadBoxes())
        addBox(engine, cat("Box ", i++), b.center, b.halfExtents);
}

CharacterController& addCapsule(Engine& engine, const char* name, Vec3 feet) {
    SceneObject& o = engine.scene().createObject(name);
    o.transform().setPosition(feet);
    auto& c = o.addComponent<CharacterController>();
    c.radius = kCapsuleRadius;
    c.height = kCapsuleHeight;
    // Lifts the capsule by 0.9, half its height, so that its bottom sits at the object's position,
    // the feet.
    c.center = {0, kCapsuleHeight / 2, 0};
    c.stepOffset = 0.3f;
    return c;
}

Vec3 FreeSpots::next(float extent) {
    std::uniform_real_distribution<float> place(-extent, extent);
    for (;;) {
        const Vec3 feet{place(rng_), 0, place(rng_)};
        // The sphere spans heights 0.1 to 1.9, so a surface level with the feet does not count as
        // touching.
        engine_.physics().overlapSphere(feet + Vec3{0, 1.0f, 0}, 0.9f, touching_, kAllLayers);
        if (touching_.empty()) return feet;
    }
}

} // namespace gloam::app::bench
