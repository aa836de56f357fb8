// Ray, line and sphere casts and sphere overlaps.
//
// Rays walk Bullet's broadphase tree themselves and test boxes, spheres and capsules exactly (see
// ray_shapes.h); only meshes go through Bullet's triangle ray test. Sphere casts are sweeps (see
// shape_sweep.cpp). Every query filters by layer bit (kept as the broadphase group) and trigger bit.

#include "platform/physics/ray_shapes.h"
#include "platform/physics/world_impl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Queries longer than this are cut short, to keep float precision along the ray.
constexpr float kMaxQueryDistance = 10000.0f;

// The group is the layer bit set by link; the cast undoes the signed form that layer 31 takes. A
// body on layer 2 has group 4, and the default mask 0xfffffffb lacks that bit, so it is skipped.
bool wanted(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    if (!(uint32_t(proxy->m_collisionFilterGroup) & mask)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggers::Hit || !(object->getUserIndex2() & bodybits::trigger);
}

// Clears the query's direction and length, or says there is nothing to cast.
bool prepare(Vec3 origin, Vec3& direction, float& maxDistance) {
    // Infinity is allowed for maxDistance, being the default, and is cut down below. NaN has to be
    // caught here, because it would slip past the comparison with zero.
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    // Distances count along a unit direction, so a direction of (0, 0, 2) with a range of 5
    // reaches 5 units, not 10.
    direction = direction.normalized();
    if (direction == Vec3::zero()) return false;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// State of one ray while the tree is walked. Each candidate that passes the filter is tested in
// its own local space, and `best` shrinks with every nearer hit, so later candidates have less
// distance to win in.
struct RayQuery {
    Vec3 origin, direction;
    btVector3 from, to;
    float length;
    uint32_t mask;
    QueryTriggers triggers;
    float best;
    const btCollisionObject* hitObject = nullptr;
    Vec3 hitNormal;

    RayQuery(Vec3 o, Vec3 d, float length_, uint32_t mask_, QueryTriggers triggers_)
        : origin(o), direction(d), from(toBt(o)), to(toBt(o + d * length_)), length(length_), mask(mask_),
          triggers(triggers_), best(length_) {}

    // Static so that it can serve as a plain callback, with the query passed as `self`. Writing
    // `best` back to `reach` tells the tree walk how far it still has to look.
    static void visit(void* self, const btBroadphaseProxy* proxy, float& reach) {
        auto& q = *static_cast<RayQuery*>(self);
        q.process(proxy);
        reach = q.best;
    }

    void process(const btBroadphaseProxy* proxy) {
        if (!wanted(proxy, mask, triggers)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btTransform& t = object->getWorldTransform();
        const btCollisionShape* shape = object->getCollisionShape();
        const btMatrix3x3& basis = t.getBasis();
        const Vec3 localOrigin = toVec3(t.invXform(from));
        // Vector times matrix applies the transpose, which for a rotation is the inverse. Lengths
        // are unchanged, so a distance found in local space is also the world distance.
        const Vec3 localDirection = toVec3(toBt(direction) * basis);
        std::optional<RayEntry> entry;
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's half extents with the collision margin taken off; the call
            // with margin gives back the full size.
            entry = rayBox(localOrigin, localDirection,
                           toVec3(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()), best);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            entry = raySphere(localOrigin, localDirection,
                              static_cast<const btSphereShape*>(shape)->getRadius(), best);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // Bullet's half height covers only the straight part between the cap centres, not the
            // caps.
            entry =
                rayCapsule(localOrigin, localDirection, capsule->getRadius(), capsule->getHalfHeight(), best);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            btTransform a, b;
            a.setIdentity();
            b.setIdentity();
            a.setOrigin(from);
            b.setOrigin(to);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            // Triangles are one-sided, so a ray from inside a closed mesh leaves it unhit.
            result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, t, result);
            // The fraction is of the whole ray, not of `best`: 0.25 on a ray of length 20 is 5,
            // which loses to a hit already found at 4. The world normal is turned into local space
            // because the shared code below turns it back.
            if (result.hasHit() && result.m_closestHitFraction * length < best)
                entry = RayEntry{result.m_closestHitFraction * length,
                                 toVec3(result.m_hitNormalWorld.normalized() * basis)};
            break;
        }
        default:
            break;
        }
        // The strict comparison keeps the first of two equally distant hits and drops one at
        // exactly the full length.
        if (entry && entry->distance < best) {
            best = entry->distance;
            hitObject = object;
            hitNormal = toVec3(basis * toBt(entry->normal));
        }
    }
};

std::optional<RaycastHit> makeHit(const PhysicsWorld::Impl& w, const btCollisionObject* object, Vec3 point,
                                  Vec3 normal, float distance) {
    // addBody stored the slot as the user index, so the current id and user value can be looked up
    // from the Bullet object.
    const auto slot = uint32_t(object->getUserIndex());
    RaycastHit hit;
    hit.body = w.idOf(slot);
    hit.user = w.bodies[slot].user;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    return hit;
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::castRay(Vec3 origin, Vec3 direction, float length,
                                                      uint32_t mask, QueryTriggers triggers) const {
    RayQuery query(origin, direction, length, mask, triggers);
    float reach = length;
    traceTree(origin, direction, {}, reach, &RayQuery::visit, &query);
    if (!query.hitObject) return std::nullopt;
    return makeHit(*this, query.hitObject, origin + direction * query.best, query.hitNormal, query.best);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                                                QueryTriggers triggers) const {
    if (!prepare(origin, direction, maxDistance)) return std::nullopt;
    return impl_->castRay(origin, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, uint32_t mask,
                                                 QueryTriggers triggers) const {
    const Vec3 d = to - from;
    const float length = d.magnitude();
    // Rejects equal end points before the division below, and NaN as well. A line longer than
    // kMaxQueryDistance is still cut short by raycast.
    if (!(length > 0)) return std::nullopt;
    return raycast(from, d / length, length, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, uint32_t mask,
                                                   QueryTriggers triggers) const {
    if (!prepare(origin, direction, maxDistance) || !std::isfinite(radius) || radius <= 0)
        return std::nullopt;
    SweepFilter filter;
    filter.layers = mask;
    filter.triggers = triggers;
    filter.skipStartingOverlaps = true;
    // The sweep takes the whole motion as one vector, so prepare must have cut an infinite range
    // first: infinity times a zero component would be NaN.
    const SweepHit hit = impl_->sweep(RoundShape{0, radius}, origin, direction * maxDistance, filter);
    if (!hit.hit) return std::nullopt;
    return makeHit(*impl_, hit.object, hit.point, hit.normal, hit.distance);
}

void PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<BodyId>& out, uint32_t mask,
                                 QueryTriggers triggers) const {
    // Cleared before the input checks, so a bad centre or radius gives an empty list and not the
    // previous result.
    out.clear();
    if (!isFinite(center) || !std::isfinite(radius) || radius <= 0) return;
    SweepFilter filter;
    filter.layers = mask;
    filter.triggers = triggers;
    impl_->findTouches(RoundShape{0, radius}, center, 0.0f, filter, impl_->touchScratch);
    for (const Touch& t : impl_->touchScratch) {
        const auto slot = uint32_t(t.other->getUserIndex());
        out.push_back(impl_->idOf(slot));
    }
    // Sorting brings repeats of a body together for std::unique to drop. Comparing indices is
    // enough, because the ids were just made from slots and one slot yields one id.
    std::sort(out.begin(), out.end(), [](BodyId a, BodyId b) { return a.index < b.index; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace gloam
