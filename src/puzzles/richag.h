#pragma once
// The lever by a door: pulled, it opens the door for a moment, then stays out of the
// interaction ray's reach until it has swung back and the door has shut.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class Animator;

class Richag : public Component {
  public:
    static constexpr float kDoorOpenSeconds = 1;
    static constexpr float kOutOfReachSeconds = 35; // after the door shuts

    Ref<Animator> Door; // bool "num": the door is open

    // The action button's lever action.
    void StratRight();
    Sequence Right();
};

} // namespace gloam
