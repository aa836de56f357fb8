#pragma once
// The shared benchmark level: a 100 x 1 x 100 floor (top at y = 0) and 500 boxes standing on it,
// half-extents uniform in [0.5, 1.5] per axis, centred at x, z uniform in [-48, 48], from a fixed seed.

#include <random>
#include <vector>

#include "platform/core/math.h"

namespace gloam::bench {

inline constexpr unsigned kWorkloadSeed = 20240601u;

struct WorkloadBox {
    Vec3 center;
    Vec3 halfExtents;
};

inline std::vector<WorkloadBox> workloadBoxes(unsigned seed = kWorkloadSeed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> half(0.5f, 1.5f), place(-48.0f, 48.0f);
    std::vector<WorkloadBox> boxes;
    boxes.reserve(500);
    for (int i = 0; i < 500; ++i) {
        WorkloadBox b;
        b.halfExtents = {half(rng), half(rng), half(rng)};
        const float x = place(rng), z = place(rng);
        b.center = {x, b.halfExtents.y, z};
        boxes.push_back(b);
    }
    return boxes;
}

inline constexpr Vec3 kWorkloadFloorCenter{0.0f, -0.5f, 0.0f};
inline constexpr Vec3 kWorkloadFloorHalf{50.0f, 0.5f, 50.0f};

} // namespace gloam::bench
