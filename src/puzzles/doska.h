#pragma once
// The board with three mask places. With all three masks on it, the player's view goes to the
// quest camera for its closing move and the level is recorded as finished.

#include "platform/core/component.h"

namespace gloam {

class AnimationEvenStrit_1;
class Animator;
class Instruktion;

class Doska : public Component {
  public:
    static constexpr int kClosingMove = 4; // the quest camera's "num"

    Ref<Animator> Sound; // bool "finish"
    Ref<AnimationEvenStrit_1> checkpoint;
    Ref<Instruktion> inst; // found at creation

    // A level restored with every mask already placed closes at once.
    void awake() override;
    // Called after each mask is placed.
    void Check();
};

} // namespace gloam
