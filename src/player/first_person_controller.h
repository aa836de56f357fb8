#pragma once
// The player's walking: the movement stick sets the direction (any deflection
// walks at full speed), the sprint button runs straight ahead, and the camera's
// head bob, the hands' "num" and the footsteps follow what the player is doing.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class Animator;
class AudioSource;
class CharacterController;
struct AudioClipDesc;

class FirstPersonController : public Component {
  public:
    float m_RunSpeed = 0;
    float m_StickToGroundForce = 0;
    float m_GravityMultiplier = 0;
    Vec2 m_Input;
    Vec3 m_MoveDir;
    Ref<CharacterController> m_CharacterController; // found at creation
    bool m_PreviouslyGrounded = false;
    Ref<Animation> _animCamera; // "Idle", "Walk", "Run"
    Ref<Animator> PlayerHand;   // "num": 0 idle, 1 walk, 2 sprint
    float timeStep = 0;         // seconds between footsteps, walking
    float timeStepSprint = 0;   // ... sprinting
    std::vector<const AudioClipDesc*> _clipStep;
    // A footstep is sounding. Whoever takes the player over clears it, or the
    // steps stay silent.
    bool stepTrue = false;
    Ref<AudioSource> _audioSourse; // found at creation

    // One frame of running straight ahead; the sprint button calls it while held.
    void Sprint();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

  private:
    Sequence footstep(float seconds);
    void show(const char* clip, int num);
};

} // namespace gloam
