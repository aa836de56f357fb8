/*
 * Registers the fields of three components as a side effect of initialising namespace-scope
 * constants, and gives the light types their names.
 */
#include "platform/render/light.h"

namespace gloam {

namespace {
// The numbers repeat the values of LightType, so the two have to change together.
constexpr EnumEntry kLightTypes[] = {{"Spot", 0}, {"Directional", 1}, {"Point", 2}};

const bool lightRegistered = reflect<Light>("Light", [](TypeBuilder<Light>& t) {
    t.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
});
const bool glowRegistered = reflect<Glow>(
    "Glow", [](TypeBuilder<Glow>& t) { t.field("color", &Glow::color).field("size", &Glow::size); });
const bool flareRegistered = reflect<LensFlare>("LensFlare", [](TypeBuilder<LensFlare>& t) {
    t.field("brightness", &LensFlare::brightness).field("color", &LensFlare::color);
});
} // namespace

std::span<const EnumEntry> enumEntries(LightType) {
    return kLightTypes;
}

} // namespace gloam
