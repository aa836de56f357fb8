// The shared benchmark level built through the physics components: a 100 x 1 x 100 floor and the
// 500 boxes of the fixed seed, every one a walkable BoxCollider, and capsule characters on it.
#pragma once

#include <random>
#include <vector>

#include "platform/core/math.h"

namespace gloam {
class CharacterController;
class Collider;
class Engine;
} // namespace gloam

namespace gloam::app::bench {

inline constexpr float kCapsuleRadius = 0.4f;
inline constexpr float kCapsuleHeight = 1.8f;

// Adds the floor and the boxes to the engine's current scene.
void buildWorkloadLevel(Engine& engine);

// A capsule character (radius 0.4, height 1.8) with its feet at `feet`.
CharacterController& addCapsule(Engine& engine, const char* name, Vec3 feet);

// Random spots on the floor where a capsule stands clear of every box.
class FreeSpots {
  public:
    FreeSpots(Engine& engine, unsigned seed) : engine_(engine), rng_(seed) { touching_.reserve(16); }
    Vec3 next(float extent = 45.0f);

  private:
    Engine& engine_;
    std::mt19937 rng_;
    std::vector<Collider*> touching_;
};

} // namespace gloam::app::bench
