/*
 * Converts a mesh description into a plain triangle list. Boxes, planes and round shapes are
 * generated from the size, with each triangle wound to face away from a reference point, so
 * callers need not order corners carefully. A mesh that already has triangles is copied with its
 * own winding and loses the ones with bad indices.
 */
#include "platform/physics/mesh_triangles.h"

#include <cmath>

#include "platform/content/asset_catalogue.h"

namespace gloam {

namespace {

// A flat side's middle lies at cos(pi/16), about 0.98 of the radius, so round shapes come out
// slightly thin there.
constexpr int kRoundSides = 16;

// Adds a triangle facing away from `inside`.
void addFacing(TriangleMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // Corners are not shared: each triangle appends three vertices of its own, and base is the
    // index of the first.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    const Vec3 out = Vec3::cross(b - a, c - a);
    // Compares the normal with the direction from inside to the triangle's centroid. If they
    // oppose, swapping the last two indices flips the winding.
    if (Vec3::dot(out, (a + b + c) / 3.0f - inside) >= 0)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
}

// The corners must run around the rim in order, since the quad is split along the diagonal a-c.
void addQuad(TriangleMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    addFacing(m, a, b, c, inside);
    addFacing(m, a, c, d, inside);
}

void addBox(TriangleMesh& m, Vec3 h) {
    const Vec3 o;
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    addQuad(m, p[0], p[1], p[2], p[3], o);
    addQuad(m, p[4], p[5], p[6], p[7], o);
    addQuad(m, p[0], p[1], p[5], p[4], o);
    addQuad(m, p[3], p[2], p[6], p[7], o);
    addQuad(m, p[0], p[3], p[7], p[4], o);
    addQuad(m, p[1], p[2], p[6], p[5], o);
}

// A prism along y standing for cylinders, capsules and spheres.
void addPrism(TriangleMesh& m, float radius, float halfHeight) {
    const Vec3 top{0, halfHeight, 0}, bottom{0, -halfHeight, 0}, o;
    for (int i = 0; i < kRoundSides; ++i) {
        const float a0 = 2 * kPi * float(i) / kRoundSides, a1 = 2 * kPi * float(i + 1) / kRoundSides;
        const Vec3 r0{radius * std::cos(a0), 0, radius * std::sin(a0)};
        const Vec3 r1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        addQuad(m, bottom + r0, bottom + r1, top + r1, top + r0, o);
        addFacing(m, top, top + r0, top + r1, o);
        addFacing(m, bottom, bottom + r1, bottom + r0, o);
    }
}

} // namespace

TriangleMesh triangleMeshOf(const MeshDesc& mesh) {
    TriangleMesh m;
    const Vec3 s = mesh.size;
    switch (mesh.shape) {
    case MeshShape::Box:
        addBox(m, s * 0.5f);
        break;
    case MeshShape::Plane: {
        const float x = s.x * 0.5f, z = s.z * 0.5f;
        // A flat plane has no interior, so a reference point one unit below makes both triangles
        // face up.
        addQuad(m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, -1, 0});
        break;
    }
    case MeshShape::Sphere:
        // The sphere becomes a prism as tall as it is wide. At radius 0.5 its rim lies about 0.71
        // from the centre, outside the true sphere.
        addPrism(m, s.x * 0.5f, s.x * 0.5f);
        break;
    case MeshShape::Capsule:
    case MeshShape::Cylinder:
        addPrism(m, s.x * 0.5f, s.y * 0.5f);
        break;
    case MeshShape::Triangles: {
        const auto count = static_cast<int>(mesh.vertices.size());
        m.vertices = mesh.vertices;
        m.indices.reserve(mesh.triangles.size() * 3);
        for (const auto& t : mesh.triangles) {
            // A triangle with an index outside the vertex list is dropped alone. The vertices are
            // copied whole, so the remaining indices stay valid unchanged.
            if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= count || t[1] >= count || t[2] >= count) continue;
            m.indices.insert(m.indices.end(), {uint32_t(t[0]), uint32_t(t[1]), uint32_t(t[2])});
        }
        break;
    }
    }
    return m;
}

} // namespace gloam
