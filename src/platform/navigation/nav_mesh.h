#pragma once
// A baked navigation mesh and the queries on it: nearest point, straight path, reachability.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_geometry.h"

class dtNavMesh; // Detour's, kept out of sight; only the navigation sources see its header.

namespace gloam {

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;  // highest step an agent walks up
    float maxSlope = 45.0f; // degrees
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 64; // cells along a tile's side; 0 bakes one tile over everything
    int threads = 1;   // tiles baked at once; 0: one per core
};

// How far around a point to look for the mesh (half sizes of a box).
inline constexpr Vec3 kNavSearchExtent{2.0f, 4.0f, 2.0f};

enum class NavPathStatus {
    Invalid,  // no path: a point is off the mesh
    Complete, // reaches the destination
    Partial,  // the destination is unreachable; ends at the closest reachable point
};

struct NavPath {
    std::vector<Vec3> corners; // the snapped start first, the end last
    NavPathStatus status = NavPathStatus::Invalid;

    float length() const;
};

struct NavBuildResult;

class NavMesh {
  public:
    // Pure: no shared state, so a loader may bake on a worker thread and hand the mesh over.
    // `source` names the geometry in error messages (a scene file, say).
    static NavBuildResult build(const NavGeometry& geometry, const NavBuildSettings& settings = {},
                                std::string_view source = "navigation geometry");

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;

    // Queries reuse one search state: call them from one thread at a time.
    std::optional<Vec3> nearestPoint(Vec3 point, Vec3 searchExtent = kNavSearchExtent) const;
    // Fills `path` (reusing its storage) and returns its status.
    NavPathStatus findPath(Vec3 from, Vec3 to, NavPath& path, Vec3 searchExtent = kNavSearchExtent) const;

  private:
    friend class NavCrowd;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    // Takes ownership of a baked Detour mesh.
    static std::unique_ptr<NavMesh> adopt(dtNavMesh* mesh, const NavBuildSettings& settings);
    const dtNavMesh* detourMesh() const;

    std::unique_ptr<Impl> impl_;
};

struct NavBuildResult {
    std::unique_ptr<NavMesh> mesh; // null when the build failed
    std::string error;             // why it failed

    explicit operator bool() const { return mesh != nullptr; }
};

} // namespace gloam
