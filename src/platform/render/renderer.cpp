/*
 * Registers the renderer's material, colour and queue with reflection, as a side effect of
 * initialising a constant.
 */
#include "platform/core/reflection.h"
#include "platform/render/renderer.h"

namespace gloam {

namespace {
const bool registered = reflect<Renderer>("Renderer", [](TypeBuilder<Renderer>& t) {
    t.field("material", &Renderer::material)
        .field("color", &Renderer::color)
        .field("renderQueue", &Renderer::renderQueue);
});
} // namespace

} // namespace gloam
