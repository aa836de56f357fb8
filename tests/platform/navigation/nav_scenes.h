#pragma once
// Small hand-built levels for the navigation tests, and stepping a crowd through time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"

namespace gloam::test::nav {

// A 20 x 20 m floor (top at y = 0) split by a wall along z from -5 to 5, 0.5 m thick, 2 m tall.
inline constexpr Vec3 kWallCenter{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWallHalf{0.25f, 1.0f, 5.0f};

inline NavGeometry wallLevel() {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {10, 0.5f, 10});
    g.addBox(kWallCenter, kWallHalf);
    return g;
}

// A 10 x 10 m floor around the origin and, 3 m of empty air east of it, a 4 x 4 m island at x = 10.
inline NavGeometry islandLevel() {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {5, 0.5f, 5});
    g.addBox({10, -0.5f, 0}, {2, 0.5f, 2});
    return g;
}

// A 20 x 20 m floor with a platform 1 m high (x from 4 to 8, z from -2 to 2) and a 4 m ramp
// up to it from x = 0.
inline NavGeometry rampLevel() {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {10, 0.5f, 10});
    g.addBox({6, 0.5f, 0}, {2, 0.5f, 2});
    g.addTriangle({0, 0, -2}, {0, 0, 2}, {4, 1, 2});
    g.addTriangle({0, 0, -2}, {4, 1, 2}, {4, 1, -2});
    return g;
}

inline std::shared_ptr<const NavMesh> bake(const NavGeometry& g, const NavBuildSettings& s = {}) {
    NavBuildResult r = NavMesh::build(g, s, "test level");
    EXPECT_TRUE(r) << r.error;
    return std::shared_ptr<const NavMesh>(std::move(r.mesh));
}

// Whether the segment a-b passes through the wall (grown by `margin`) seen from above.
inline bool crossesWall(Vec3 a, Vec3 b, float margin = 0.0f) {
    const float lo[2] = {kWallCenter.x - kWallHalf.x - margin, kWallCenter.z - kWallHalf.z - margin};
    const float hi[2] = {kWallCenter.x + kWallHalf.x + margin, kWallCenter.z + kWallHalf.z + margin};
    const float p[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z};
    float t0 = 0.0f, t1 = 1.0f;
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-9f) {
            if (p[k] < lo[k] || p[k] > hi[k]) return false;
            continue;
        }
        float ta = (lo[k] - p[k]) / d[k], tb = (hi[k] - p[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta), t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

inline constexpr float kFrame = 1.0f / 60.0f;

// Steps the crowd at 60 fps for up to `seconds`; `done` may end it early. Returns the time run.
inline float run(NavCrowd& crowd, float seconds, const std::function<bool()>& done = {}) {
    float t = 0.0f;
    while (t < seconds - 1e-6f) {
        crowd.update(kFrame);
        t += kFrame;
        if (done && done()) break;
    }
    return t;
}

inline float yawOf(Quat q) {
    const Vec3 f = q * Vec3::forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

} // namespace gloam::test::nav
