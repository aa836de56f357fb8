// Collider shapes: our plain Shape turned into Bullet's, with the object's scale baked in.

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

Shape Shape::box(Vec3 halfExtents, Vec3 center) {
    Shape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

Shape Shape::sphere(float radius, Vec3 center) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

Shape Shape::capsule(float radius, float height, Vec3 center) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

Shape Shape::triangleMesh(std::shared_ptr<const TriangleMesh> mesh) {
    Shape s;
    s.type = ShapeType::Mesh;
    s.mesh = std::move(mesh);
    return s;
}

namespace {

constexpr float kMinSize = 1e-3f;
// Bullet rounds convex shapes by their margin; a box keeps its size but loses sharp corners, so the
// margin stays small next to the box.
constexpr float kBoxMargin = 0.04f;

// Zero, negative, tiny and non-finite sizes all become kMinSize, so Bullet is never handed a
// degenerate shape. The finite test is needed for infinity, which would pass the comparison.
float positiveSize(float v, const char* what, const BodyRecord& rec) {
    if (std::isfinite(v) && v >= kMinSize) return v;
    logWarn("physics: ", rec.label(), ": ", what, " ", v, " is not a positive size, using ", kMinSize);
    return kMinSize;
}

// One bad component discards the whole scale, so the good axes fall back to 1 as well.
Vec3 finiteScale(Vec3 s, const BodyRecord& rec) {
    if (std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) return s;
    logWarn("physics: ", rec.label(), ": scale is not finite, using (1, 1, 1)");
    return Vec3::one();
}

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A total height of 2 with radius 0.5 leaves 1 between the centres. A height below two radii gives
// 0, which makes the capsule a sphere.
std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height) {
    // Bullet's capsule height is between the cap centres.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

// Copies the usable triangles; returns false when none are left.
bool buildMesh(BodyRecord& rec, const TriangleMesh& mesh, Vec3 scale) {
    rec.meshVertices.clear();
    rec.meshIndices.clear();
    rec.meshVertices.reserve(mesh.vertices.size() * 3);
    for (Vec3 v : mesh.vertices) {
        const Vec3 p = Vec3::scale(v, scale);
        rec.meshVertices.insert(rec.meshVertices.end(), {p.x, p.y, p.z});
    }
    if (mesh.indices.size() % 3 != 0)
        logWarn("physics: ", rec.label(), ": mesh has ", mesh.indices.size(),
                " indices, expected a multiple of 3; the last ", mesh.indices.size() % 3, " are ignored");
    // A mirroring scale turns the triangles inside out; swapping two corners turns them back.
    const bool mirrored = ((scale.x < 0) ^ (scale.y < 0) ^ (scale.z < 0)) != 0;
    const size_t vertexCount = mesh.vertices.size();
    size_t dropped = 0;
    // The bound leaves out an incomplete last triangle: with 7 indices the loop runs at 0 and 3,
    // and index 6 is never read.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Bullet reads vertices through these indices without a range check, so a bad triangle has
        // to go before it reaches the array.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ++dropped;
            continue;
        }
        // A scale of (-1, 1, 1) stores a, c, b. With two negative axes the mirroring cancels out
        // and the order stays a, b, c.
        rec.meshIndices.insert(rec.meshIndices.end(), {int(a), int(mirrored ? c : b), int(mirrored ? b : c)});
    }
    if (dropped)
        logWarn("physics: ", rec.label(), ": ", dropped, " mesh triangles name vertices past the ",
                vertexCount, " the mesh has; they are ignored");
    if (rec.meshIndices.empty()) {
        logWarn("physics: ", rec.label(), ": mesh has no triangles; the collider is empty");
        return false;
    }
    // Bullet keeps the pointers set here and copies nothing, so the record's vertex and index
    // arrays must stay alive and unmoved while the shape is in use.
    btIndexedMesh part;
    part.m_numTriangles = int(rec.meshIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(rec.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(rec.meshVertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    rec.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    rec.meshArray->addIndexedMesh(part, PHY_INTEGER);
    return true;
}

} // namespace

// Fills the record's shape, shape type and offset. Each path ends with a shape set: bad sizes are
// raised to the minimum, an unusable mesh becomes an empty shape and an unknown type becomes a
// box.
void PhysicsWorld::Impl::buildShape(BodyRecord& rec, const Shape& shape) {
    const Vec3 scale = finiteScale(shape.scale, rec);
    // Sizes take the scale's magnitude, while the offset and the mesh vertices use the signed
    // scale, so mirroring an object also moves its collider's centre to the other side.
    const Vec3 size = absolute(scale);
    rec.shapeType = shape.type;
    rec.offset =
        std::isfinite(shape.center.x) && std::isfinite(shape.center.y) && std::isfinite(shape.center.z)
            ? Vec3::scale(shape.center, scale)
            : Vec3{};
    switch (shape.type) {
    case ShapeType::Box: {
        const Vec3 h = Vec3::scale(shape.halfExtents, size);
        const Vec3 he{positiveSize(h.x, "box half extent x", rec),
                      positiveSize(h.y, "box half extent y", rec),
                      positiveSize(h.z, "box half extent z", rec)};
        auto box = std::make_unique<btBoxShape>(toBt(he));
        // With a smallest half extent of 0.1 the margin is 0.025; from 0.16 upwards it is the full
        // kBoxMargin.
        box->setMargin(std::min(kBoxMargin, 0.25f * std::min({he.x, he.y, he.z})));
        rec.shape = std::move(box);
        return;
    }
    case ShapeType::Sphere:
        // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1, 3,
        // 2) becomes 1.5.
        rec.shape = std::make_unique<btSphereShape>(
            positiveSize(shape.radius * std::max({size.x, size.y, size.z}), "sphere radius", rec));
        return;
    case ShapeType::Capsule: {
        // The y scale lengthens the capsule but doesn't widen it. A non-finite height counts as 0
        // and ends up as a sphere.
        const float r = positiveSize(shape.radius * std::max(size.x, size.z), "capsule radius", rec);
        const float h = std::isfinite(shape.height) ? shape.height * size.y : 0.0f;
        rec.shape = makeCapsule(r, h);
        return;
    }
    case ShapeType::Mesh:
        if (!shape.mesh) {
            logWarn("physics: ", rec.label(), ": mesh collider has no mesh; the collider is empty");
        } else if (buildMesh(rec, *shape.mesh, scale)) {
            // The shape refers to meshArray without owning it, which is why the record holds on to
            // it. The flag turns on quantized bounds in the tree.
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
            return;
        }
        // Reached both without a mesh and when no triangle was usable; shapeType remains Mesh.
        rec.shape = std::make_unique<btEmptyShape>();
        return;
    }
    logWarn("physics: ", rec.label(), ": unknown shape type, using a unit box");
    // The type is rewritten to agree with the box that is really built.
    rec.shapeType = ShapeType::Box;
    rec.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

// Corrects the settings in place, because the character motor later reads the same ones for its
// sweeps, slope test and skin.
void PhysicsWorld::Impl::buildCharacterShape(BodyRecord& rec) {
    CharacterSettings& s = rec.character->settings;
    s.radius = positiveSize(s.radius, "character radius", rec);
    if (!std::isfinite(s.height) || s.height < 0) {
        logWarn("physics: ", rec.label(), ": character height ", s.height, " is not a size, using ",
                2 * s.radius);
        s.height = 2 * s.radius;
    }
    if (!std::isfinite(s.center.x) || !std::isfinite(s.center.y) || !std::isfinite(s.center.z)) s.center = {};
    if (!std::isfinite(s.stepOffset) || s.stepOffset < 0) s.stepOffset = 0;
    // NaN has to go before the clamp, since it compares false with both bounds and would come
    // through unchanged.
    if (!std::isfinite(s.slopeLimit)) s.slopeLimit = 45.0f;
    s.slopeLimit = std::clamp(s.slopeLimit, 0.0f, 90.0f);
    if (!std::isfinite(s.skinWidth) || s.skinWidth < 1e-4f) s.skinWidth = 1e-4f;
    // The cap comes after the minimum and can't undercut it: the smallest radius, 0.001, still
    // allows a skin of 0.00025.
    s.skinWidth = std::min(s.skinWidth, 0.25f * s.radius);
    rec.offset = {};
    // settings.height itself isn't raised; the motor applies the same maximum when it works out
    // where the feet are.
    const float height = std::max(s.height, 2 * s.radius);
    rec.shape = makeCapsule(s.radius, height);
}

} // namespace gloam
