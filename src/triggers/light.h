#pragma once
// The two atmospheres of the player's view, on the player object: the dark inside of the scary
// house, and the blue night outside.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace gloam {

class LIGHT : public Component {
  public:
    Color colorBlack;
    Color ColorBlue;
    Ref<Camera> cam;

    void InsideScaryHouse();
    void PoUmolChaniu(); // the default, outdoors
};

} // namespace gloam
