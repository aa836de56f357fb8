// The components of the chase workloads (A and A+nav): a player capsule going round a circle and
// chasers that look for it with a fan of rays every physics step.
#pragma once

#include <cstdint>

#include "bench/workload_level.h"
#include "platform/core/component.h"
#include "platform/navigation/nav_mesh.h"

namespace gloam {
class CharacterController;
}

namespace gloam::app::bench {

inline constexpr float kChaseSpeed = 3.5f; // chasing and patrolling alike
inline constexpr int kFanRays = 11;
inline constexpr float kFanStepDegrees = 5.0f;
inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kSightLength = 20.0f;

// Goes round a circle of radius 20 about the origin, 0.1 rad/s.
class CirclingPlayer : public Component {
  public:
    void fixedUpdate() override;

  private:
    float angle_ = 0;
};

class Chaser : public Component {
  public:
    SceneObject* player = nullptr;
    FreeSpots* spots = nullptr;
    // With navigation: follows a path to the player, found again every 0.5 s from `repathIn`.
    bool navigate = false;
    float repathIn = 0;

    std::uint64_t sightings = 0; // steps in which it saw the player
    std::uint64_t paths = 0;     // paths found

    void start() override;
    void fixedUpdate() override;

  private:
    bool seesPlayer(Vec3 feet);
    Vec3 patrolGoal(Vec3 feet);
    Vec3 pathGoal(Vec3 feet);
    void walkTowards(Vec3 feet, Vec3 goal);

    CharacterController* body_ = nullptr;
    Vec3 patrol_;
    float patrolTime_ = 0;
    NavPath path_;
    std::size_t corner_ = 0;
};

} // namespace gloam::app::bench
