#pragma once
// Poses a car's visible wheels from its physics wheels, every frame. Content writes the pairs as
// two lists of the same length, `wheelObject` and `wheelCollider`; the records are built at
// creation.

#include <vector>

#include "platform/core/component.h"
#include "platform/physics/wheel_collider.h"

namespace gloam {

struct WheelData {
    ObjectRef wheelObject;            // the visible wheel
    Ref<WheelCollider> wheelCollider; // the physics wheel that drives it
};

class WheelPoseCopy : public Component {
  public:
    std::vector<WheelData> wheels;
    // As authored.
    std::vector<ObjectRef> wheelObject;
    std::vector<Ref<WheelCollider>> wheelCollider;

    void awake() override;
    void update() override;
};

} // namespace gloam
