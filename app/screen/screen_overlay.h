#pragma once
// What the screen shows over the world: the interface of every enabled canvas, lowest sort order
// first, each drawn depth first (children over parents, later siblings over earlier), then the main
// camera's enabled image effects.
//   - Panels and images are rectangles in their draw colour (a sprite's colour tints them; sprite
//     pictures are not drawn); a filled image shows its fill amount (horizontal, vertical, or a
//     wedge clockwise from the bottom).
//   - Texts use the built-in font, sized by their font size and the canvas's scale.
//   - An open drop-down list is drawn over its canvas. A control with no graphic of its own draws
//     a plain grey rectangle, and a joystick whose ring and knob have no graphics draws them as discs,
//     so that nothing a player can press is invisible.
//   - Effects: blood darkens the picture and reddens its edges by ScreenBlood::shownAmount(); film
//     noise scatters grain and scratches; broken glass draws cracks. Image enhancement has no look.

#include <cstdint>

#include "screen/ui_batch.h"

namespace gloam {
class Engine;
}

namespace gloam::app {

void buildScreenInterface(Engine& engine, UiBatch& batch);
// `frame` varies the grain from frame to frame (the same frame number gives the same picture).
void addCameraEffects(Engine& engine, UiBatch& batch, std::uint64_t frame);

} // namespace gloam::app
