#pragma once
// Lights and the two glow-like decorations that hang off bright things.

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace gloam {

enum class LightType : std::int32_t { Spot = 0, Directional = 1, Point = 2 };
std::span<const EnumEntry> enumEntries(LightType);

class Light : public Component {
public:
    LightType lightType = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30; // degrees, spot lights only
};

// A soft halo around its object.
class Glow : public Component {
public:
    Color color = Color::white();
    float size = 1;
};

// A flare drawn where its object is seen bright against the camera.
class LensFlare : public Component {
public:
    float brightness = 1;
    Color color = Color::white();
};

} // namespace gloam
