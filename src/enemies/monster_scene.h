#pragma once
// The two monsters that follow a script instead of hunting: each walks from where it stands to
// `point`, then on to `pont2`, once. The first ends the level when it gets there; the second
// switches the road that is shown, behind a black screen.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

// What both walks share: the two targets, the black screen and the pace.
class ScriptedWalk : public Component {
  public:
    static constexpr float kArrival = 2; // metres from a target that count as there

    ObjectRef point; // the target now: the first one, then pont2
    ObjectRef pont2; // the last one
    ObjectRef BlackWindow;
    float speed = 0; // metres per second

  protected:
    // A step of at most speed × frame time straight toward `point`; false without one.
    bool stepTowardPoint();
    // Part of the way round to face `point`, by the frame time as the share of the turn.
    void turnTowardPoint();
    // After a step: from the first target on to the last once near, and whether it is reached.
    bool arrived();
};

// Needs the level event script (AnimationEvenStrit_1) on its own object to end the level.
class Monster_Scene4 : public ScriptedWalk {
  public:
    ObjectRef Audio; // silenced at the end

    void update() override;

  private:
    bool warned_ = false;
};

class Monster_Scene5 : public ScriptedWalk {
  public:
    ObjectRef thisroad;
    ObjectRef newroad;
    ObjectRef punnelOption;

    void start() override;
    void update() override;

    // The road transition; also bound to a screen button through Buttin().
    Sequence Perehod();
    void Buttin();

  private:
    Sequence Walk();
};

} // namespace gloam
