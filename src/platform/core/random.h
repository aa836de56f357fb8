#pragma once
// Seeded random numbers, the same sequence for the same seed on every machine.

#include <cstdint>

#include "platform/core/math.h"

namespace gloam {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // An integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    Vec3 onUnitSphere();
    std::uint32_t next();

private:
    std::uint32_t s_[4] = {};
};

} // namespace gloam
