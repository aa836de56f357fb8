#pragma once
// A simpler walking controller some levels use instead of
// FirstPersonController: it moves in the frame rather than the physics step,
// partial deflection gives partial speed, and there are no hands to animate.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class AudioSource;
class CharacterController;
struct AudioClipDesc;

class FPS_Controller : public Component {
  public:
    float speed = 0;
    float speedSprint = 0;
    float gravity = -9.8f;
    float timeStep = 0;
    float timeStepSprint = 0;
    Ref<CharacterController> _charController; // found at creation
    std::vector<const AudioClipDesc*> _clipStep;
    bool stepTrue = false;
    Ref<AudioSource> _audioSourse; // found at creation
    Ref<Animation> _animCamera;

    // One frame of running ahead; for a screen button.
    void Sprint();

    void awake() override;
    void update() override;

  private:
    void move();
    Sequence footstep(float seconds);
};

} // namespace gloam
