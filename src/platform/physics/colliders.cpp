/*
 * Turns each collider's fields into a Shape for the physics world and into boxes or triangles for
 * the navmesh. describeShape works in local space without the object's scale, while addNavGeometry
 * applies position, rotation and scale itself. A static initialiser registers the types and their
 * fields for reflection before they are looked up by name.
 */
#include "platform/physics/colliders.h"

#include <cmath>

#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/physics/physics.h"

namespace gloam {

namespace {

// The shared base fields are added through each concrete type's own builder, ahead of that type's
// fields.
template <class T> void colliderFields(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("walkable", &Collider::walkable);
}

// The constant exists so that its initialiser runs the registrations during static initialisation.
const bool registered = [] {
    reflect<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
        colliderFields(t);
        t.field("size", &BoxCollider::size);
    });
    reflect<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
        colliderFields(t);
        t.field("radius", &SphereCollider::radius);
    });
    reflect<CapsuleCollider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
        colliderFields(t);
        t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    });
    reflect<MeshCollider>("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
        colliderFields(t);
        t.field("mesh", &MeshCollider::mesh);
    });
    return true;
}();

} // namespace

bool BoxCollider::describeShape(Shape& out) const {
    out = Shape::box(size * 0.5f, center);
    return true;
}

// Scale is made positive because a mirrored object still needs positive half extents: size (2,1,1)
// under scale (-3,1,1) gives (3,0.5,0.5).
void BoxCollider::addNavGeometry(NavGeometry& out) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    out.addBox(t.transformPoint(center),
               Vec3::scale(size * 0.5f, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), t.rotation());
}

bool SphereCollider::describeShape(Shape& out) const {
    out = Shape::sphere(radius, center);
    return true;
}

bool CapsuleCollider::describeShape(Shape& out) const {
    out = Shape::capsule(radius, height, center);
    return true;
}

bool MeshCollider::describeShape(Shape& out) const {
    if (!mesh) return false;
    // Spheres and capsules take their diameter from size.x alone. Shapes that break out of the
    // switch become triangles.
    switch (mesh->shape) {
    case MeshShape::Box:
        out = Shape::box(mesh->size * 0.5f, center);
        return true;
    case MeshShape::Sphere:
        out = Shape::sphere(mesh->size.x * 0.5f, center);
        return true;
    case MeshShape::Capsule:
        out = Shape::capsule(mesh->size.x * 0.5f, mesh->size.y, center);
        return true;
    case MeshShape::Plane:
    case MeshShape::Cylinder:
    case MeshShape::Triangles:
        break;
    }
    out = Shape::triangleMesh(engine().physics().triangles(*mesh));
    // The triangles carry no offset, so the centre is set separately.
    out.center = center;
    return true;
}

void MeshCollider::addNavGeometry(NavGeometry& out) const {
    if (!mesh) return;
    if (mesh->shape == MeshShape::Box) {
        const Transform& t = transform();
        const Vec3 s = t.lossyScale();
        out.addBox(t.transformPoint(center),
                   Vec3::scale(mesh->size * 0.5f, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}),
                   t.rotation());
        return;
    }
    // The base class boxes spheres and capsules, and adds the triangles of the remaining shapes.
    Collider::addNavGeometry(out);
}

} // namespace gloam
