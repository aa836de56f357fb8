#pragma once
// Small hooks on animated objects: a zombie's clip changed by an event, a clip that starts part
// of the way in (so that copies of one object do not move in step), and an event that hands the
// animation over from its own controller to another object's.

#include "platform/animation/animation.h"
#include "platform/core/component.h"

namespace gloam {

class AnimationActive : public Component {
  public:
    Ref<Animation> Zombi;

    void AnimationOn(); // to the clip "mummy"
};

class AnimationDelay : public Component {
  public:
    float delay = 30; // seconds into the default clip

    void awake() override;
};

class ScriptsActivate : public Component {
  public:
    ObjectRef Grob;

    void ActivateScrpits();
};

} // namespace gloam
