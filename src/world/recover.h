#pragma once
// The blood overlay: recover() clears the blood the last hits left on the screen.

#include "platform/animation/animator.h"
#include "platform/core/component.h"

namespace gloam {

class Recover : public Component {
  public:
    Ref<Animator> blood; // on this object, taken at creation

    void awake() override;
    void recover();
};

} // namespace gloam
