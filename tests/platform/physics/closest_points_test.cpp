#include "platform/physics/closest_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace gloam {
namespace {

// Brute force: the nearest of many points along the segment, each against the shape exactly.
template <class PointDistance> float sampledDistance(Vec3 a, Vec3 b, PointDistance distanceTo) {
    float best = INFINITY;
    constexpr int kSamples = 4000;
    for (int i = 0; i <= kSamples; ++i)
        best = std::min(best, distanceTo(Vec3::lerp(a, b, float(i) / kSamples)));
    return best;
}

float pointToBox(Vec3 p, Vec3 h) {
    const Vec3 q{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
    return Vec3::distance(p, q);
}

struct Random {
    std::mt19937 rng{12345};
    float in(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec3 vec(float r) { return {in(-r, r), in(-r, r), in(-r, r)}; }
};

TEST(ClosestPoints, SegmentToBoxMatchesBruteForce) {
    Random r;
    for (int i = 0; i < 300; ++i) {
        const Vec3 h{r.in(0.1f, 3), r.in(0.1f, 3), r.in(0.1f, 3)};
        const Vec3 a = r.vec(5), b = i % 5 == 0 ? a : r.vec(5);
        const ClosestPoints c = segmentToBox(a, b, h);
        const float expected = sampledDistance(a, b, [&](Vec3 p) { return pointToBox(p, h); });
        ASSERT_NEAR(c.distance, expected, 2e-3f) << "case " << i;
        // The reported points are where they say: one on the box, one on the segment.
        EXPECT_NEAR(pointToBox(c.onShape, h), 0, 1e-5f);
        EXPECT_NEAR(Vec3::distance(c.onSegment, c.onShape), c.distance, 1e-5f);
    }
}

TEST(ClosestPoints, SegmentToBoxStaysExactBesideAHugeBox) {
    // A capsule core 6 mm from a wall 1 km long, far from the wall's centre.
    const ClosestPoints c = segmentToBox({20, -1, -0.2563f}, {20, 0, -0.2563f}, {500, 1.5f, 0.25f});
    EXPECT_NEAR(c.distance, 0.0063f, 1e-5f);
    EXPECT_NEAR(c.onShape.z, -0.25f, 1e-6f);
}

TEST(ClosestPoints, SegmentToSegmentMatchesBruteForce) {
    Random r;
    for (int i = 0; i < 300; ++i) {
        const Vec3 a = r.vec(3), b = r.vec(3), c = r.vec(3), d = i % 7 == 0 ? c : r.vec(3);
        const ClosestPoints got = segmentToSegment(a, b, c, d);
        const float expected =
            sampledDistance(a, b, [&](Vec3 p) { return segmentToPoint(c, d, p).distance; });
        ASSERT_NEAR(got.distance, expected, 2e-3f) << "case " << i;
    }
    // Parallel segments side by side.
    EXPECT_NEAR(segmentToSegment({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 3, 0}).distance, 1, 1e-6f);
}

TEST(ClosestPoints, SegmentToTriangleMatchesBruteForce) {
    Random r;
    for (int i = 0; i < 300; ++i) {
        const Vec3 t0 = r.vec(3), t1 = r.vec(3), t2 = r.vec(3);
        const Vec3 a = r.vec(4), b = r.vec(4);
        const ClosestPoints got = segmentToTriangle(a, b, t0, t1, t2);
        // Brute force against the triangle: the segment against a fine fan of segments across it.
        float expected = INFINITY;
        for (int k = 0; k <= 200; ++k) {
            const Vec3 edgePoint = Vec3::lerp(t1, t2, k / 200.0f);
            expected = std::min(expected, segmentToSegment(a, b, t0, edgePoint).distance);
        }
        ASSERT_NEAR(got.distance, expected, 1e-2f) << "case " << i;
        EXPECT_LE(got.distance, expected + 1e-4f) << "case " << i;
    }
    // A segment through the triangle meets it.
    EXPECT_EQ(segmentToTriangle({0.2f, -1, 0.2f}, {0.2f, 1, 0.2f}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}).distance,
              0);
}

} // namespace
} // namespace gloam
