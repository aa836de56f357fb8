#pragma once
// Agents walking the navigation mesh. Each follows its own path with its own speed, acceleration,
// turning rate and stopping distance, and keeps clear of the others. The same calls give the same
// motion. An id that is stale or was never issued makes every call a harmless no-op.

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh.h"

namespace gloam {

struct NavAgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: no agent

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const NavAgentId&) const = default;
};

struct NavAgentParams {
    float speed = 3.5f;            // m/s; lowering it slows the agent at once
    float acceleration = 8.0f;     // m/s², both speeding up and braking
    float angularSpeed = 120.0f;   // deg/s at which the yaw turns toward the velocity
    float stoppingDistance = 0.0f; // m along the path short of the destination
    float radius = 0.5f;           // agents keep this far from each other's centres (summed)
    float height = 1.8f;
    bool updateRotation = true; // off: the rotation is left as it is
};

class NavCrowd {
  public:
    // Without a mesh every agent stays off it, where it was put.
    explicit NavCrowd(std::shared_ptr<const NavMesh> mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Snapped to the mesh near `position`; one too far from it stays off the mesh until warped.
    NavAgentId addAgent(Vec3 position, const NavAgentParams& params = {}, Quat rotation = Quat::identity());
    void removeAgent(NavAgentId id);
    bool contains(NavAgentId id) const;
    int agentCount() const;

    NavAgentParams params(NavAgentId id) const;
    void setParams(NavAgentId id, const NavAgentParams& params);
    // A stopped agent brakes and stands, keeping its path.
    bool isStopped(NavAgentId id) const;
    void setStopped(NavAgentId id, bool stopped);

    // Planned in the next update (pathPending until then). An unreachable point gives a partial
    // path to the closest reachable one, where the agent stops. False for an agent off the mesh.
    bool setDestination(NavAgentId id, Vec3 target);
    void resetPath(NavAgentId id);
    // Moves at once to the mesh point nearest `position`, dropping the path and the velocity.
    // False, and nothing changes, when no mesh is near.
    bool warp(NavAgentId id, Vec3 position);
    // Where the agent faces: its turning toward the velocity starts from here.
    void setRotation(NavAgentId id, Quat rotation);

    Vec3 position(NavAgentId id) const; // on the mesh surface
    Vec3 velocity(NavAgentId id) const;
    Quat rotation(NavAgentId id) const;
    bool isOnMesh(NavAgentId id) const;
    bool pathPending(NavAgentId id) const;
    // Planned and being followed; kept after arrival, until resetPath or warp.
    bool hasPath(NavAgentId id) const;
    NavPathStatus pathStatus(NavAgentId id) const; // Invalid without a path
    // The end of the path (the closest reachable point for a partial one); the asked-for point while pending.
    Vec3 destination(NavAgentId id) const;
    // The next corner of the path, or the position without one.
    Vec3 steeringTarget(NavAgentId id) const;
    // Along the path to its end: infinity while pending, 0 without a path.
    float remainingDistance(NavAgentId id) const;

    // Plans pending paths, then moves every agent by dt seconds of its path.
    void update(float dt);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gloam
