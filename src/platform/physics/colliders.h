#pragma once
// The collider shapes. Sizes are in the object's local space and scale with it: a box per axis,
// a sphere by the largest axis, a capsule's radius by the larger of x and z and its height by y.

#include "platform/physics/collider.h"

namespace gloam {

struct MeshDesc;

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::one();

    bool describeShape(Shape& out) const override;
    void addNavGeometry(NavGeometry& out) const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    bool describeShape(Shape& out) const override;
};

// Upright along the object's y axis; the height is the total, caps included.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;

    bool describeShape(Shape& out) const override;
};

// A content mesh: a primitive keeps its own shape (box, sphere, capsule), a plane, a cylinder
// and a triangle list become triangles. Triangles have no inside and stay static even under a
// Rigidbody. Without a mesh the collider has no body.
class MeshCollider : public Collider {
  public:
    const MeshDesc* mesh = nullptr;

    bool describeShape(Shape& out) const override;
    void addNavGeometry(NavGeometry& out) const override;
};

} // namespace gloam
