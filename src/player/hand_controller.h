#pragma once
// The hands grab while the grab key is held.

#include "platform/core/component.h"
#include "platform/input/input.h"

namespace gloam {

class Animator;

class HandController : public Component {
  public:
    static constexpr Key kGrabKey = Key::F;

    Ref<Animator> animator; // the hands' controller, on this object

    void awake() override;
    void update() override;
};

} // namespace gloam
