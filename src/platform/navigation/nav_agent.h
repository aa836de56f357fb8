#pragma once
// A navigation agent: walks its object along the navmesh towards a destination every frame.
// Calls on an agent that is disabled, inactive or off the mesh do nothing.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/navigation/nav_crowd.h"

namespace gloam {

class Navigation;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;

    bool setDestination(Vec3 target);
    Vec3 destination() const;
    void resetPath();
    bool warp(Vec3 position);
    bool isStopped() const;
    void setStopped(bool stopped);
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    NavPathStatus pathStatus() const;
    float remainingDistance() const;
    Vec3 velocity() const;

    void onEnable() override;
    void onDisable() override;
    void onTransformChanged() override;

private:
    friend class Navigation;
    NavAgentParams params() const;
    Navigation* navigation() const;

    NavAgentId id_;
    bool moving_ = false; // the agent itself is writing the transform
};

} // namespace gloam
