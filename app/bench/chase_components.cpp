/*
 * Moves the capsules of the chase workloads, each by one controller move per physics step. A
 * chaser's step reads its feet position, casts the fan of rays, picks a goal and walks towards it:
 * a path corner when navigating, else the player when seen, else a patrol point. The fan is cast
 * in both modes, so navigation comes on top of the same ray work. `spots` has to be set before
 * start(), which draws the first patrol point from it.
 */
#include "bench/chase_components.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace gloam::app::bench {

namespace {
constexpr float kCircleRadius = 20.0f;
constexpr float kCircleSpeed = 0.1f; // radians per second
constexpr float kFall = 2.0f;        // metres per second down, so capsules keep to the floor
constexpr float kPatrolTimeout = 10.0f;
constexpr float kArrived = 0.5f;
constexpr float kCornerReached = 0.3f;
constexpr float kRepathEvery = 0.5f;

float flatDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

void CirclingPlayer::fixedUpdate() {
    const float dt = engine().time().fixedDeltaTime();
    angle_ += kCircleSpeed * dt;
    const Vec3 onCircle{kCircleRadius * std::cos(angle_), 0, kCircleRadius * std::sin(angle_)};
    const Vec3 feet = transform().position();
    // Moves by the gap between the feet and the circle, so a capsule that was held up heads back
    // to the circle instead of drifting off it.
    getComponent<CharacterController>()->move({onCircle.x - feet.x, -kFall * dt, onCircle.z - feet.z});
}

void Chaser::start() {
    body_ = getComponent<CharacterController>();
    if (spots) patrol_ = spots->next();
    path_.corners.reserve(64);
}

bool Chaser::seesPlayer(Vec3 feet) {
    // A fan of rays about the direction to the player's centre, pitched towards it.
    const Vec3 eye = feet + Vec3{0, kEyeHeight, 0};
    const Vec3 to = player->transform().position() + Vec3{0, kCapsuleHeight / 2, 0} - eye;
    const float yaw = std::atan2(to.x, to.z);
    const float pitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z));
    Physics& physics = engine().physics();
    bool seen = false;
    // k = 0 points straight at the player, then the sides alternate: k = 1 is +5 degrees, k = 2 is
    // -5, up to k = 10 at -25. A hit does not end the loop, because the report counts kFanRays
    // rays for each chaser step.
    for (int k = 0; k < kFanRays; ++k) {
        const int step = (k + 1) / 2;
        const float offset = float(k % 2 ? step : -step) * kFanStepDegrees * kDeg2Rad;
        const Vec3 direction{std::sin(yaw + offset) * std::cos(pitch), std::sin(pitch),
                             std::cos(yaw + offset) * std::cos(pitch)};
        const auto hit = physics.raycast(eye, direction, kSightLength);
        if (hit && hit->object == player) seen = true;
    }
    return seen;
}

Vec3 Chaser::patrolGoal(Vec3 feet) {
    patrolTime_ += engine().time().fixedDeltaTime();
    // The timeout gives up on a point that cannot be reached. The timer stands still in steps that
    // see the player, since those do not come here.
    if (flatDistance(patrol_, feet) < kArrived || patrolTime_ > kPatrolTimeout) {
        patrol_ = spots->next();
        patrolTime_ = 0;
    }
    return patrol_;
}

Vec3 Chaser::pathGoal(Vec3 feet) {
    repathIn -= engine().time().fixedDeltaTime();
    if (repathIn <= 0) {
        // Added rather than assigned, so the overshoot carries over and the average interval stays
        // at 0.5 s: -0.01 becomes 0.49.
        repathIn += kRepathEvery;
        engine().navigation().findPath(feet, player->transform().position(), path_);
        corner_ = 1;
        ++paths;
    }
    // The empty check also keeps size() - 1 below from wrapping round.
    if (path_.status == NavPathStatus::Invalid || path_.corners.empty())
        return player->transform().position();
    // Stops at the last corner, which stays the goal however near it is.
    while (corner_ + 1 < path_.corners.size() && flatDistance(path_.corners[corner_], feet) < kCornerReached)
        ++corner_;
    return path_.corners[std::min(corner_, path_.corners.size() - 1)];
}

void Chaser::walkTowards(Vec3 feet, Vec3 goal) {
    Vec3 direction = goal - feet;
    direction.y = 0;
    const float dt = engine().time().fixedDeltaTime();
    // Sliding along whatever is in the way.
    body_->move(direction.normalized() * (kChaseSpeed * dt) + Vec3{0, -kFall * dt, 0});
}

void Chaser::fixedUpdate() {
    if (!body_ || !player) return;
    const Vec3 feet = transform().position();
    const bool seen = seesPlayer(feet);
    if (seen) ++sightings;
    Vec3 goal;
    if (navigate)
        goal = pathGoal(feet);
    else if (seen)
        goal = player->transform().position();
    else
        goal = patrolGoal(feet);
    walkTowards(feet, goal);
}

} // namespace gloam::app::bench
