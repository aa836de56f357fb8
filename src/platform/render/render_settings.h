#pragma once
// The scene's atmosphere: fog and the ambient light. Level scripts switch presets at run time.

#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace gloam {

enum class FogMode : std::int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
std::span<const EnumEntry> enumEntries(FogMode);

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};

    // How much of a surface at this distance is still seen through the fog: 1 clear, 0 fully fogged.
    float fogVisibility(float distance) const;
};

} // namespace gloam
