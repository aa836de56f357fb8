#pragma once
// The raven: once a volume sets it Active, it flies at its target, crying, and vanishes there.

#include "platform/core/component.h"

namespace gloam {

class Animation;
class AudioSource;

class VoronScreem : public Component {
  public:
    float speed = 0; // units per second
    ObjectRef target;
    bool Active = false;

    void awake() override;
    void update() override;

  private:
    Ref<Animation> _animation;
    Ref<AudioSource> _audio; // its cry, switched on by the volume
};

} // namespace gloam
