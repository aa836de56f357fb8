#pragma once
// Draws its object's mesh with a material (or a plain colour when it has none).

#include <cstdint>

#include "platform/core/component.h"
#include "platform/content/asset_catalogue.h"

namespace gloam {

class Renderer : public Component {
public:
    static constexpr std::int32_t kGeometryQueue = 2000;

    const MaterialDesc* material = nullptr;
    Color color = Color::white();
    std::int32_t renderQueue = kGeometryQueue; // lower queues draw first
};

} // namespace gloam
