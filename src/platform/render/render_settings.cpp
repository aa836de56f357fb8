/*
 * Works out how much of a surface is still seen through the fog, by a linear ramp or an
 * exponential fall-off.
 */
#include "platform/render/render_settings.h"

#include <cmath>

namespace gloam {

namespace {
constexpr EnumEntry kFogModes[] = {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};
} // namespace

std::span<const EnumEntry> enumEntries(FogMode) {
    return kFogModes;
}

float RenderSettings::fogVisibility(float distance) const {
    if (!fog) return 1;
    const float d = std::max(0.0f, distance);
    switch (fogMode) {
    case FogMode::Linear:
        // Equal distances would divide by zero and reversed ones would flip the ramp, so the fog
        // becomes a hard step instead.
        if (fogEndDistance <= fogStartDistance) return d < fogStartDistance ? 1.0f : 0.0f;
        // From 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
        return mathf::clamp01((fogEndDistance - d) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential:
        return mathf::clamp01(std::exp(-fogDensity * d));
    case FogMode::ExponentialSquared: {
        // With density 0.01 a distance of 200 gives x = 2 and a visibility of e^-4, about 0.02.
        const float x = fogDensity * d;
        return mathf::clamp01(std::exp(-x * x));
    }
    }
    return 1;
}

} // namespace gloam
