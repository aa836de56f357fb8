/*
 * Gathers triangles from single faces, boxes and whole meshes into one pair of vertex and index
 * lists. New vertices go at the end and their indices are shifted by the vertex count found just
 * before, so earlier triangles stay valid and calls can come in any order. No vertices are shared
 * between calls, and indices are not checked here.
 */
#include "platform/navigation/nav_geometry.h"

#include <utility>

namespace gloam {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Builds each face from its outward normal n and two half edges u and v, all unrotated; the
// rotation is applied to the corners, about the center. Six faces of four corners add 24 vertices
// and 36 indices.
void NavGeometry::addBox(Vec3 center, Vec3 halfExtents, Quat rotation) {
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    for (int axis = 0; axis < 3; ++axis) {
        const int uAxis = (axis + 1) % 3;
        const int vAxis = (axis + 2) % 3;
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * side;
            const Vec3 u = axes[uAxis] * half[uAxis];
            // cross(u, v) = -n makes the quad below wind clockwise seen from outside.
            const Vec3 v = Vec3::cross(u, n).normalized() * half[vAxis];
            const Vec3 c = n * half[axis];
            const Vec3 p0 = center + rotation * (c - u - v);
            const Vec3 p1 = center + rotation * (c - u + v);
            const Vec3 p2 = center + rotation * (c + u + v);
            const Vec3 p3 = center + rotation * (c + u - v);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {p0, p1, p2, p3});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void NavGeometry::addMesh(std::span<const Vec3> meshVertices, std::span<const std::uint32_t> meshIndices,
                          Vec3 position, Quat rotation, Vec3 scale) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + meshVertices.size());
    for (const Vec3& v : meshVertices)
        vertices.push_back(position + rotation * Vec3::scale(v, scale));
    // An odd number of negative factors turns the winding inside out: (-1, 1, 1) gives -1 and
    // swaps two corners, (-1, -1, 1) gives 1 and does not.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    // Rounds down to full triangles: 8 indices give 6 here and leave 2 for the last loop.
    const std::size_t whole = meshIndices.size() / 3 * 3;
    indices.reserve(indices.size() + whole);
    for (std::size_t i = 0; i < whole; i += 3) {
        std::uint32_t a = meshIndices[i], b = meshIndices[i + 1], c = meshIndices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    // A ragged tail cannot form a triangle; keep it so the build reports the bad count.
    for (std::size_t i = whole; i < meshIndices.size(); ++i)
        indices.push_back(base + meshIndices[i]);
}

void NavGeometry::clear() {
    vertices.clear();
    indices.clear();
}

} // namespace gloam
