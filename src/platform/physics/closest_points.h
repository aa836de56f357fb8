#pragma once
// Exact closest points between a segment (a capsule's or sphere's core) and the shapes colliders are
// made of. Exact where Bullet's GJK is not: it loses its way next to very large boxes.

#include "platform/core/math.h"

namespace gloam {

struct ClosestPoints {
    float distance = 0; // 0 when they meet
    Vec3 onSegment;
    Vec3 onShape;
};

// Segment a-b against a point.
ClosestPoints segmentToPoint(Vec3 a, Vec3 b, Vec3 p);
// Segment a-b against segment c-d.
ClosestPoints segmentToSegment(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
// Segment a-b against the box of half extents h centred at the origin, all in the box's frame.
ClosestPoints segmentToBox(Vec3 a, Vec3 b, Vec3 h);
// Segment a-b against the triangle t0 t1 t2.
ClosestPoints segmentToTriangle(Vec3 a, Vec3 b, Vec3 t0, Vec3 t1, Vec3 t2);

} // namespace gloam
