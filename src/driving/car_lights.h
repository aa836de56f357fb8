#pragma once
// A street light along the road: dark until something drives into its volume, then it comes on
// with its animation.

#include "platform/animation/animation.h"
#include "platform/core/component.h"

namespace gloam {

class CarLights : public Component {
  public:
    ObjectRef lightToActivate;
    Ref<Animation> anim; // the light's clip animation, taken at creation

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace gloam
