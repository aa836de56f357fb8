/*
 * Finds the nearest pair of points between a segment and a point, another segment, a box or a
 * triangle. Each routine solves for a parameter from 0 to 1 along the segment, clamps it, and
 * passes the two resulting points to make, which measures the distance. The triangle routine is
 * built on the others: it tests for a crossing first, then keeps the best of its endpoint and edge
 * candidates. Nothing is stored between calls, and degenerate segments are treated as points.
 */
#include "platform/physics/closest_points.h"

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// Against a squared length this makes a segment shorter than about 1e-6 a point. The same bound is
// also used on determinants and on single direction components.
constexpr float kTiny = 1e-12f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float axis(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

ClosestPoints make(Vec3 onSegment, Vec3 onShape) {
    return {Vec3::distance(onSegment, onShape), onSegment, onShape};
}

// Ericson, Real-Time Collision Detection, 5.1.5.
Vec3 pointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Tests the corner and edge regions in turn, each from dot products with ab and ac, and
    // reaches the interior case last.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is the unscaled weight of c, so a value of zero or less puts p on the outer side of ab.
    // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128,
    // giving a + ab * 4/16 = (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Where the segment crosses the triangle, if it does.
bool segmentCrossesTriangle(Vec3 a, Vec3 b, Vec3 t0, Vec3 t1, Vec3 t2, Vec3& at) {
    const Vec3 d = b - a, e1 = t1 - t0, e2 = t2 - t0;
    const Vec3 p = Vec3::cross(d, e2);
    const float det = Vec3::dot(e1, p);
    // A near-zero determinant means the segment is parallel to the plane or the triangle has no
    // area. Overlap within the plane is left to the endpoint and edge tests of segmentToTriangle.
    // The sign is ignored, so both faces count.
    if (std::fabs(det) < kTiny) return false;
    const float inv = 1.0f / det;
    const Vec3 s = a - t0;
    const float u = Vec3::dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const Vec3 q = Vec3::cross(s, e1);
    const float v = Vec3::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    const float t = Vec3::dot(e2, q) * inv;
    if (t < 0 || t > 1) return false;
    at = a + d * t;
    return true;
}

} // namespace

ClosestPoints segmentToPoint(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 d = b - a;
    const float len2 = d.sqrMagnitude();
    const float t = len2 > kTiny ? clamp01(Vec3::dot(p - a, d) / len2) : 0.0f;
    return make(a + d * t, p);
}

// Ericson 5.1.9.
ClosestPoints segmentToSegment(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 d1 = b - a, d2 = d - c, r = a - c;
    const float A = d1.sqrMagnitude(), E = d2.sqrMagnitude(), F = Vec3::dot(d2, r);
    float s = 0, t = 0;
    // Two points: s and t stay 0, which picks a and c.
    if (A <= kTiny && E <= kTiny) {
    } else if (A <= kTiny) {
        t = clamp01(F / E);
    } else {
        const float C = Vec3::dot(d1, r);
        if (E <= kTiny) {
            s = clamp01(-C / A);
        } else {
            const float B = Vec3::dot(d1, d2);
            const float denom = A * E - B * B;
            // Parallel segments have no single best s, so 0 is taken and t follows from it.
            s = denom > kTiny ? clamp01((B * F - C * E) / denom) : 0.0f;
            t = (B * s + F) / E;
            // Clamping t moves the target to an end of c-d, so s must be solved again for that
            // end. For a (0,0,0), b (4,0,0), c (2,1,0), d (4,3,0), s starts at 0.25 and t at -0.5;
            // t becomes 0 and s becomes 8/16 = 0.5, giving (2,0,0) and (2,1,0).
            if (t < 0) {
                t = 0;
                s = clamp01(-C / A);
            } else if (t > 1) {
                t = 1;
                s = clamp01((B - C) / A);
            }
        }
    }
    return make(a + d1 * s, c + d2 * t);
}

// Along the segment the squared distance to the box is a sum of squares that changes form only where
// the segment crosses a face plane; between those crossings it is one quadratic, minimised exactly.
ClosestPoints segmentToBox(Vec3 a, Vec3 b, Vec3 h) {
    const Vec3 d = b - a;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        const float di = axis(d, i);
        // A direction with almost no extent on this axis crosses neither face, and dividing by it
        // would blow up.
        if (std::fabs(di) < kTiny) continue;
        for (float face : {-axis(h, i), axis(h, i)}) {
            const float s = (face - axis(a, i)) / di;
            if (s > 0 && s < 1) cuts[n++] = s;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i) // at most eight: insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);

    auto clampToBox = [h](Vec3 p) {
        return Vec3{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
    };
    float bestS = 0, bestD2 = INFINITY;
    for (int k = 0; k + 1 < n; ++k) {
        const float s0 = cuts[k], s1 = cuts[k + 1];
        // No face is crossed inside a piece, so its midpoint tells which faces the whole piece
        // lies beyond.
        const Vec3 mid = a + d * (0.5f * (s0 + s1));
        float ab = 0, bb = 0;
        for (int i = 0; i < 3; ++i) {
            const float m = axis(mid, i), hi = axis(h, i);
            if (m > hi) {
                ab += (axis(a, i) - hi) * axis(d, i);
                bb += axis(d, i) * axis(d, i);
            } else if (m < -hi) {
                ab += (axis(a, i) + hi) * axis(d, i);
                bb += axis(d, i) * axis(d, i);
            }
        }
        // Setting the derivative to zero gives s = -ab / bb, kept within the piece. When bb is
        // tiny the distance is constant there, as it is inside the box, and the start will do.
        const float s = bb > kTiny ? std::clamp(-ab / bb, s0, s1) : s0;
        const Vec3 p = a + d * s;
        const float d2 = (p - clampToBox(p)).sqrMagnitude();
        if (d2 < bestD2) {
            bestD2 = d2;
            bestS = s;
        }
    }
    const Vec3 p = a + d * bestS;
    return make(p, clampToBox(p));
}

ClosestPoints segmentToTriangle(Vec3 a, Vec3 b, Vec3 t0, Vec3 t1, Vec3 t2) {
    Vec3 crossing;
    if (segmentCrossesTriangle(a, b, t0, t1, t2, crossing)) return {0, crossing, crossing};
    // Without a crossing, the nearest pair has to involve a segment endpoint or a triangle edge,
    // so these five candidates are enough.
    ClosestPoints best = make(a, pointOnTriangle(a, t0, t1, t2));
    auto consider = [&best](const ClosestPoints& c) {
        if (c.distance < best.distance) best = c;
    };
    consider(make(b, pointOnTriangle(b, t0, t1, t2)));
    consider(segmentToSegment(a, b, t0, t1));
    consider(segmentToSegment(a, b, t1, t2));
    consider(segmentToSegment(a, b, t2, t0));
    return best;
}

} // namespace gloam
