#pragma once
// The triangle soup a navigation mesh is baked from: static walkable geometry in world space.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace gloam {

// A triangle faces the side from which its corners run clockwise (the game's left-handed
// convention), so cross(b - a, c - a) points out of the surface. Only faces turned up by no
// more than the build's slope limit are walkable; the rest still block.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    // A solid box: twelve outward-facing triangles.
    void addBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity());
    // Another mesh's triangles, placed by position, rotation and scale (a mirroring scale keeps
    // the faces pointing out). Indices are checked when the navigation mesh is built.
    void addMesh(std::span<const Vec3> meshVertices, std::span<const std::uint32_t> meshIndices,
                 Vec3 position = Vec3::zero(), Quat rotation = Quat::identity(), Vec3 scale = Vec3::one());

    std::size_t triangleCount() const { return indices.size() / 3; }
    void clear();
};

} // namespace gloam
