#pragma once
// Spins its object about its own forward axis: fans, wheels, a turning sign. The step is per
// frame, so it turns faster when the game runs faster.

#include "platform/core/component.h"

namespace gloam {

class Rotate : public Component {
  public:
    float speed = 5; // degrees per frame

    void update() override;
};

} // namespace gloam
