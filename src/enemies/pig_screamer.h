#pragma once
// A pig that flies at a point and vanishes there. Its step is per frame, so it flies faster on
// a faster frame rate, as the scare was tuned.

#include "platform/core/component.h"

namespace gloam {

class Pig_screamer : public Component {
  public:
    ObjectRef point;
    float Speed = 0; // units per frame

    void update() override;
};

} // namespace gloam
