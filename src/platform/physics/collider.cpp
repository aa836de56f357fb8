#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {
Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
} // namespace

Collider::~Collider() {
    // A collider freed without onDestroy (its scene closing mid-load) still leaves the world.
    if (body_ || listed_ || dirty_) engine().physics().colliderDestroyed(*this, false);
}

void Collider::onEnable() {
    watchTransform();
    engine().physics().colliderEnabled(*this);
}

void Collider::onDisable() {
    engine().physics().colliderDisabled(*this);
}

void Collider::onDestroy() {
    engine().physics().colliderDestroyed(*this, true);
}

void Collider::onTransformChanged() {
    // Only a collider in the world has a pose to push; one already destroyed still hears its
    // object leave its parent as the object goes.
    if (!listed_) return;
    Physics& physics = engine().physics();
    if (body_ && body_ == physics.writing_) return; // the world is writing its own pose back
    physics.markDirty(*this);
}

Bounds Collider::bounds() const {
    Physics& physics = engine().physics();
    physics.sync();
    if (body_ && physics.world().isEnabled(body_)) return physics.world().bounds(body_);
    const Vec3 at = transform().position();
    return {at, at};
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return rigidbody_.get();
    return getComponentInParent<Rigidbody>(true);
}

void Collider::addNavGeometry(NavGeometry& out) const {
    // Round shapes stand in as their boxes.
    Shape s;
    if (!describeShape(s)) return;
    const Transform& t = transform();
    const Vec3 scale = absolute(t.lossyScale());
    Vec3 half;
    switch (s.type) {
    case ShapeType::Box:
        half = Vec3::scale(s.halfExtents, scale);
        break;
    case ShapeType::Sphere: {
        const float r = s.radius * std::max({scale.x, scale.y, scale.z});
        half = {r, r, r};
        break;
    }
    case ShapeType::Capsule: {
        const float r = s.radius * std::max(scale.x, scale.z);
        half = {r, std::max(s.height * 0.5f * scale.y, r), r};
        break;
    }
    case ShapeType::Mesh:
        if (s.mesh)
            out.addMesh(s.mesh->vertices, s.mesh->indices, t.transformPoint(s.center), t.rotation(),
                        t.lossyScale());
        return;
    }
    out.addBox(t.transformPoint(s.center), half, t.rotation());
}

} // namespace gloam
