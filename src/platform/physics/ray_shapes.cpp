/*
 * Finds where a ray first enters a box, sphere or capsule, and the outward normal there. Each test
 * first rejects an origin inside or on the shape, then solves for the entry distance and drops
 * results beyond the limit. The sphere test and the capsule's caps share one root solver; the
 * tests keep no state between calls.
 */
#include "platform/physics/ray_shapes.h"

#include <cmath>

namespace gloam {

namespace {

float component(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Nearest non-negative root of |o + t d - c|^2 = r^2, for an origin outside the sphere.
std::optional<float> sphereEntry(Vec3 o, Vec3 d, Vec3 c, float r) {
    // With d of unit length the quadratic reduces to t = -b - sqrt(b * b - q). From (-5, 0, 0)
    // along +x to a unit sphere at the origin, b is -5, q is 24 and disc is 1, so t is 4.
    const Vec3 m = o - c;
    const float b = Vec3::dot(m, d);
    const float q = Vec3::dot(m, m) - r * r;
    if (q > 0 && b > 0) return std::nullopt; // outside and pointing away
    const float disc = b * b - q;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    // A negative root comes from an origin on or inside the sphere, and counts as touching at
    // once.
    return t < 0 ? 0.0f : t;
}

} // namespace

std::optional<RayEntry> rayBox(Vec3 origin, Vec3 direction, Vec3 halfExtents, float maxDistance) {
    if (std::fabs(origin.x) <= halfExtents.x && std::fabs(origin.y) <= halfExtents.y &&
        std::fabs(origin.z) <= halfExtents.z)
        return std::nullopt;
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    float enter = -INFINITY, leave = maxDistance;
    int enterAxis = 0;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = component(origin, axis), d = component(direction, axis),
                    h = component(halfExtents, axis);
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise this axis sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        const float t0 = (-h - o) / d, t1 = (h - o) / d;
        const float nearT = std::fmin(t0, t1), farT = std::fmax(t0, t1);
        // The strict comparison keeps the lower axis when a ray meets an edge or corner. From (-5,
        // 0, 0) along +x with half extents of 1, enter becomes 4 and the normal points to -x.
        if (nearT > enter) {
            enter = nearT;
            enterAxis = axis;
            enterSign = d > 0 ? -1.0f : 1.0f; // the face on the side the ray comes from
        }
        leave = std::fmin(leave, farT);
    }
    // A negative entry means the box lies behind the origin. As leave started at maxDistance, the
    // second test also drops hits that are too far.
    if (enter < 0 || enter > leave) return std::nullopt;
    Vec3 n;
    (enterAxis == 0 ? n.x : enterAxis == 1 ? n.y : n.z) = enterSign;
    return RayEntry{enter, n};
}

std::optional<RayEntry> raySphere(Vec3 origin, Vec3 direction, float radius, float maxDistance) {
    if (origin.sqrMagnitude() <= radius * radius) return std::nullopt;
    const auto t = sphereEntry(origin, direction, {}, radius);
    if (!t || *t > maxDistance) return std::nullopt;
    return RayEntry{*t, (origin + direction * *t).normalized()};
}

std::optional<RayEntry> rayCapsule(Vec3 origin, Vec3 direction, float radius, float halfSegment,
                                   float maxDistance) {
    const float r2 = radius * radius;
    // The point of the core segment nearest the origin; within radius of it, the ray starts
    // inside.
    const float cy = std::fmax(-halfSegment, std::fmin(halfSegment, origin.y));
    if (Vec3::distance(origin, {0, cy, 0}) <= radius) return std::nullopt;

    float best = INFINITY;
    Vec3 normal;
    // The side: an infinite cylinder about y, kept where it lies between the caps.
    const float a = direction.x * direction.x + direction.z * direction.z;
    // A ray along y can't enter through the side, so only the caps are tested.
    if (a > 1e-12f) {
        const float b = origin.x * direction.x + origin.z * direction.z;
        const float c = origin.x * origin.x + origin.z * origin.z - r2;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            // Here a is the squared horizontal part of the direction, not 1, so the division keeps
            // t a distance along the whole ray.
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = origin.y + direction.y * t;
            if (t >= 0 && y >= -halfSegment && y <= halfSegment) {
                best = t;
                const Vec3 p = origin + direction * t;
                normal = Vec3{p.x, 0, p.z}.normalized();
            }
        }
    }
    // With a halfSegment of zero both centres coincide and neither half is discarded below, so the
    // capsule acts as a sphere.
    for (float capY : {-halfSegment, halfSegment}) {
        const Vec3 c{0, capY, 0};
        const auto t = sphereEntry(origin, direction, c, radius);
        if (!t || *t >= best) continue;
        const Vec3 p = origin + direction * *t;
        // Only the outer half of each cap sphere is surface.
        if ((capY < 0 && p.y > capY) || (capY > 0 && p.y < capY)) continue;
        best = *t;
        normal = (p - c).normalized();
    }
    if (best > maxDistance) return std::nullopt;
    return RayEntry{best, normal};
}

} // namespace gloam
