// Sweeps and touch tests of round shapes (a character's capsule, a sphere cast's sphere).
//
// Bullet's own convex sweep misses walls and reports late hits when a capsule starts a few millimetres
// from a box, which is where a sliding character always is, and its GJK loses its way beside very large
// boxes. So gaps are measured exactly (closest_points.h) and a sweep advances conservatively: the shape
// moves to the plane that separates it from the body, and again, until it touches or moves away.
// Meshes are handled triangle by triangle.

#include "platform/physics/closest_points.h"
#include "platform/physics/world_impl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

constexpr float kTouch = 1e-4f; // this close counts as touching
constexpr int kMaxAdvances = 24;

struct Gap {
    float distance = 0; // negative when overlapping
    Vec3 normal;        // from the body towards the shape
    Vec3 point;         // on the body
};

// A body's shape in world space, in the terms the gap functions take.
struct Target {
    enum Kind { Box, Round, Mesh, None } kind = None;
    btTransform transform;
    Vec3 halfExtents;
    float halfSegment = 0, radius = 0;
    const btConcaveShape* mesh = nullptr;

    explicit Target(const btCollisionObject& object) : transform(object.getWorldTransform()) {
        const btCollisionShape* shape = object.getCollisionShape();
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            kind = Box;
            halfExtents = toVec3(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            kind = Round;
            radius = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            kind = Round;
            radius = static_cast<const btCapsuleShape*>(shape)->getRadius();
            halfSegment = static_cast<const btCapsuleShape*>(shape)->getHalfHeight();
            break;
        case TRIANGLE_MESH_SHAPE_PROXYTYPE:
            kind = Mesh;
            mesh = static_cast<const btConcaveShape*>(shape);
            break;
        default:
            break;
        }
    }

    Vec3 toLocal(Vec3 p) const { return toVec3(transform.invXform(toBt(p))); }
    Vec3 toWorld(Vec3 p) const { return toVec3(transform * toBt(p)); }
    Vec3 axisY() const { return toVec3(transform.getBasis().getColumn(1)); }
};

Gap fromClosest(const ClosestPoints& c, float radii) {
    return {c.distance - radii, (c.onSegment - c.onShape) / c.distance, c.onShape};
}

// The gap from segment a-b of the given radius to a convex target. Where the cores meet, the normal is
// the nearest way out and the depth a fair guess.
Gap gapToConvex(const Target& t, Vec3 a, Vec3 b, float radius) {
    if (t.kind == Target::Box) {
        const ClosestPoints c = segmentToBox(t.toLocal(a), t.toLocal(b), t.halfExtents);
        if (c.distance > 1e-7f) {
            const Gap g = fromClosest(c, radius);
            return {g.distance, toVec3(t.transform.getBasis() * toBt(g.normal)), t.toWorld(g.point)};
        }
        const Vec3 p = c.onSegment;
        const float depths[3] = {t.halfExtents.x - std::fabs(p.x), t.halfExtents.y - std::fabs(p.y),
                                 t.halfExtents.z - std::fabs(p.z)};
        int i = 0;
        if (depths[1] < depths[i]) i = 1;
        if (depths[2] < depths[i]) i = 2;
        Vec3 n;
        (i == 0 ? n.x : i == 1 ? n.y : n.z) = (i == 0 ? p.x : i == 1 ? p.y : p.z) >= 0 ? 1.0f : -1.0f;
        return {-(depths[i] + radius), toVec3(t.transform.getBasis() * toBt(n)), t.toWorld(p)};
    }
    const Vec3 centre = toVec3(t.transform.getOrigin());
    const Vec3 axis = t.axisY() * t.halfSegment;
    const ClosestPoints c = segmentToSegment(a, b, centre - axis, centre + axis);
    if (c.distance > 1e-7f) return fromClosest(c, radius + t.radius);
    Vec3 away = (a + b) * 0.5f - centre;
    away.y = 0;
    away = away.normalized();
    if (away == Vec3::zero()) away = Vec3::up();
    return {-(radius + t.radius), away, c.onShape};
}

Gap gapToTriangle(const Vec3 (&tri)[3], Vec3 a, Vec3 b, float radius) {
    const ClosestPoints c = segmentToTriangle(a, b, tri[0], tri[1], tri[2]);
    if (c.distance > 1e-7f) return fromClosest(c, radius);
    Vec3 n = Vec3::cross(tri[1] - tri[0], tri[2] - tri[0]).normalized();
    if (Vec3::dot((a + b) * 0.5f - tri[0], n) < 0) n = -n;
    return {-radius, n, c.onShape};
}

// Conservative advancement of segment a-b (radius r) along `motion` against one convex piece, given by
// `gapAt`. Returns the fraction of the motion at which they touch, if below `limit`.
template <class GapAt>
bool advance(GapAt gapAt, Vec3 motion, float limit, bool skipStart, float& tHit, Gap& at) {
    const float minApproach = 1e-4f * motion.magnitude();
    float t = 0;
    for (int i = 0; i < kMaxAdvances; ++i) {
        const Gap g = gapAt(motion * t);
        const float approach = -Vec3::dot(motion, g.normal);
        if (g.distance <= kTouch) {
            if ((i == 0 && skipStart) || approach <= minApproach) return false;
            tHit = t;
            at = g;
            return true;
        }
        if (approach <= minApproach) return false;
        t += (g.distance - 0.5f * kTouch) / approach;
        if (t >= limit) return false;
        tHit = t;
        at = g;
    }
    return true; // still closing in: stopping short is the safe side
}

bool passes(const btBroadphaseProxy* proxy, const SweepFilter& filter) {
    if (!(uint32_t(proxy->m_collisionFilterGroup) & filter.layers)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == filter.ignore) return false;
    return filter.triggers == QueryTriggers::Hit || !(object->getUserIndex2() & bodybits::trigger);
}

// Calls f(triangle corners in world space) for the mesh's triangles touching the world box lo-hi.
template <class F> void forTriangles(const Target& t, Vec3 lo, Vec3 hi, F f) {
    struct Callback : btTriangleCallback {
        const Target& target;
        F& f;
        Callback(const Target& t_, F& f_) : target(t_), f(f_) {}
        void processTriangle(btVector3* corners, int, int) override {
            const Vec3 tri[3] = {target.toWorld(toVec3(corners[0])), target.toWorld(toVec3(corners[1])),
                                 target.toWorld(toVec3(corners[2]))};
            f(tri);
        }
    } callback(t, f);
    // The world box seen from the mesh: the box around the corners of the world box turned back.
    const btTransform inverse = t.transform.inverse();
    btVector3 localLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), localHi = -localLo;
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const btVector3 local = inverse * corner;
        localLo.setMin(local);
        localHi.setMax(local);
    }
    t.mesh->processAllTriangles(&callback, localLo, localHi);
}

struct SweepQuery {
    RoundShape shape;
    Vec3 from, motion;
    float length;
    const SweepFilter& filter;
    float best = 1; // fraction of the motion
    Gap bestGap;
    const btCollisionObject* hitObject = nullptr;

    SweepQuery(RoundShape s, Vec3 from_, Vec3 delta, float length_, const SweepFilter& f)
        : shape(s), from(from_), motion(delta), length(length_), filter(f) {}

    static void visit(void* self, const btBroadphaseProxy* proxy, float& reach) {
        auto& q = *static_cast<SweepQuery*>(self);
        q.process(proxy);
        reach = q.best * q.length;
    }

    void process(const btBroadphaseProxy* proxy) {
        if (!passes(proxy, filter)) return;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Target target(*object);
        const Vec3 up{0, shape.halfSegment, 0};
        float t = 0;
        Gap g;
        if (target.kind == Target::Box || target.kind == Target::Round) {
            auto gapAt = [&](Vec3 moved) {
                return gapToConvex(target, from + moved - up, from + moved + up, shape.radius);
            };
            if (advance(gapAt, motion, best, filter.skipStartingOverlaps, t, g) && t < best) {
                best = t;
                bestGap = g;
                hitObject = object;
            }
        } else if (target.kind == Target::Mesh) {
            const Vec3 reach{shape.radius, shape.radius + shape.halfSegment, shape.radius};
            const Vec3 lo = Vec3::min(from, from + motion) - reach,
                       hi = Vec3::max(from, from + motion) + reach;
            forTriangles(target, lo, hi, [&](const Vec3(&tri)[3]) {
                auto gapAt = [&](Vec3 moved) {
                    return gapToTriangle(tri, from + moved - up, from + moved + up, shape.radius);
                };
                if (advance(gapAt, motion, best, filter.skipStartingOverlaps, t, g) && t < best) {
                    best = t;
                    bestGap = g;
                    hitObject = object;
                }
            });
        }
    }
};

struct TouchQuery : btBroadphaseAabbCallback {
    RoundShape shape;
    Vec3 centre;
    float range;
    const SweepFilter& filter;
    std::vector<Touch>& out;

    TouchQuery(RoundShape s, Vec3 c, float r, const SweepFilter& f, std::vector<Touch>& o)
        : shape(s), centre(c), range(r), filter(f), out(o) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!passes(proxy, filter)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Target target(*object);
        const Vec3 up{0, shape.halfSegment, 0};
        const Vec3 a = centre - up, b = centre + up;
        Gap nearest;
        nearest.distance = INFINITY;
        if (target.kind == Target::Box || target.kind == Target::Round) {
            nearest = gapToConvex(target, a, b, shape.radius);
        } else if (target.kind == Target::Mesh) {
            const Vec3 reach = Vec3{shape.radius, shape.radius + shape.halfSegment, shape.radius} +
                               Vec3{range, range, range};
            forTriangles(target, centre - reach, centre + reach, [&](const Vec3(&tri)[3]) {
                const Gap g = gapToTriangle(tri, a, b, shape.radius);
                if (g.distance < nearest.distance) nearest = g;
            });
        }
        if (nearest.distance < range)
            out.push_back({object, nearest.distance, nearest.point, nearest.normal});
        return true;
    }
};

} // namespace

RoundShape PhysicsWorld::Impl::characterShape(const CharacterSettings& s) {
    return {std::max(0.0f, 0.5f * s.height - s.radius), s.radius};
}

SweepHit PhysicsWorld::Impl::sweep(RoundShape shape, Vec3 from, Vec3 delta, const SweepFilter& filter) const {
    const float length = delta.magnitude();
    if (!(length > 1e-7f)) return {};
    SweepQuery query(shape, from, delta, length, filter);
    float reach = length;
    traceTree(from, delta / length, {shape.radius, shape.radius + shape.halfSegment, shape.radius}, reach,
              &SweepQuery::visit, &query);
    if (!query.hitObject) return {};
    return {true, query.best * length, query.bestGap.normal, query.bestGap.point, query.hitObject};
}

void PhysicsWorld::Impl::findTouches(RoundShape shape, Vec3 centre, float range, const SweepFilter& filter,
                                     std::vector<Touch>& out) const {
    out.clear();
    TouchQuery query(shape, centre, range, filter, out);
    const float margin = std::max(range, 0.0f);
    const Vec3 reach =
        Vec3{shape.radius, shape.radius + shape.halfSegment, shape.radius} + Vec3{margin, margin, margin};
    broadphase->aabbTest(toBt(centre - reach), toBt(centre + reach), query);
}

} // namespace gloam
