/*
 * Turns its object about its own z axis each update: the default 5 degrees makes 300 a second at
 * 60 frames per second.
 */
#include "triggers/rotate.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void Rotate::update() {
    transform().rotate({0, 0, speed}, Space::Self);
}

namespace {
const bool registered =
    reflect<Rotate>("Rotate", [](TypeBuilder<Rotate>& t) { t.field("speed", &Rotate::speed); });
} // namespace

} // namespace gloam
