/*
 * Moves the player and matches the camera clip, the hands and the footsteps to the gait. update
 * chooses the picture, starts walking steps and watches for changes between ground and air, while
 * fixedUpdate builds m_MoveDir from the stick and moves the controller by it. Sprint, called by
 * ButtonSprint while its button is held, moves the controller directly. Both gaits share stepTrue,
 * so one footstep interval must end before another begins, and an open Inventar::Map stops both
 * movements.
 */
#include "player/first_person_controller.h"

#include "inventory/inventar.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/ui/joystick.h"
#include "player/button_sprint.h"
#include "player/simple_player.h"

namespace gloam {

namespace {
const bool registered =
    reflect<FirstPersonController>("FirstPersonController", [](TypeBuilder<FirstPersonController>& t) {
        t.field("m_RunSpeed", &FirstPersonController::m_RunSpeed)
            .field("m_StickToGroundForce", &FirstPersonController::m_StickToGroundForce)
            .field("m_GravityMultiplier", &FirstPersonController::m_GravityMultiplier)
            .field("_animCamera", &FirstPersonController::_animCamera)
            .field("PlayerHand", &FirstPersonController::PlayerHand)
            .field("timeStep", &FirstPersonController::timeStep)
            .field("timeStepSprint", &FirstPersonController::timeStepSprint)
            .field("_clipStep", &FirstPersonController::_clipStep)
            .field("stepTrue", &FirstPersonController::stepTrue)
            .op("Sprint", &FirstPersonController::Sprint);
    });

// Sprinting ignores m_RunSpeed: ten units a second ahead, with a fixed fall.
constexpr Vec3 kSprintVelocity{0, -9.8f, 10};
constexpr float kStepVolume = 0.2f;
constexpr float kRestVolume = 0.7f;
} // namespace

void FirstPersonController::awake() {
    m_CharacterController = getComponent<CharacterController>();
    _audioSourse = getComponent<AudioSource>();
}

// The clip and the number describe the same gait and are set together; either target may be
// missing without affecting the other.
void FirstPersonController::show(const char* clip, int num) {
    if (Animation* a = _animCamera.get()) a->crossFade(clip);
    if (Animator* hands = PlayerHand.get()) hands->setInteger("num", num);
}

void FirstPersonController::update() {
    if (Inventar::Map) {
        show("Idle", 0);
    } else if (Joystick::moveBool) {
        // While the sprint button is also held the run's picture stays: the stick
        // walks underneath.
        if (!ButtonSprint::run) {
            show("Walk", 1);
            // Tried on each walking frame, but stepTrue stays set for timeStep seconds, which
            // spaces the steps by that interval.
            if (!stepTrue) startSequence(footstep(timeStep));
        }
    } else if (!ButtonSprint::run) {
        show("Idle", 0);
    }

    CharacterController* cc = m_CharacterController.get();
    if (!cc) return;
    const bool grounded = cc->isGrounded();
    // Landing, or walking off an edge, starts the vertical motion afresh.
    if (!m_PreviouslyGrounded && grounded) m_MoveDir.y = 0;
    // On the ground y holds the constant downward push from fixedUpdate; without the reset a fall
    // would begin at that speed.
    if (m_PreviouslyGrounded && !grounded) m_MoveDir.y = 0;
    // Written after both comparisons, which need the state of the previous update.
    m_PreviouslyGrounded = grounded;
}

void FirstPersonController::fixedUpdate() {
    if (Inventar::Map) return;
    CharacterController* cc = m_CharacterController.get();
    if (!cc) return;

    const Input& input = engine().input();
    const float speed = m_RunSpeed;
    m_Input = {input.axis("Horizontal"), input.axis("Vertical")};
    if (m_Input.sqrMagnitude() > 1) m_Input = m_Input.normalized();

    const Transform& t = transform();
    Vec3 desired = t.forward() * m_Input.y + t.right() * m_Input.x;
    // Follow the ground's slope; the stick sets only the direction, never the
    // speed.
    Physics& physics = engine().physics();
    // The cast reaches half the controller's height below the object's position; on a miss the
    // direction stays unprojected.
    if (auto hit = physics.sphereCast(t.position(), cc->radius, Vec3::down(), cc->height / 2, kAllLayers))
        desired = Vec3::projectOnPlane(desired, hit->normal);
    desired = desired.normalized();

    // Only the horizontal parts of the unit direction are used, so straight up a 30 degree slope
    // the horizontal speed is about 0.87 of m_RunSpeed.
    m_MoveDir.x = desired.x * speed;
    m_MoveDir.z = desired.z * speed;
    const float dt = engine().time().fixedDeltaTime();
    // On the ground a constant push holds the controller down. In the air gravity adds up from
    // step to step: at 9.81 with a multiplier of 2 and steps of 0.02 s, the fall gains about 0.39
    // units per second each step.
    if (cc->isGrounded())
        m_MoveDir.y = -m_StickToGroundForce;
    else
        m_MoveDir += physics.world().gravity() * m_GravityMultiplier * dt;
    cc->move(m_MoveDir * dt);
}

void FirstPersonController::Sprint() {
    if (Inventar::Map || SimplePlayer::PlayerDeathBool) return;
    // The velocity is in the player's own space and is turned to his heading. It is scaled by the
    // frame's time because ButtonSprint calls this from update: a frame of 0.02 s gives 0.2 units
    // ahead and 0.196 down.
    if (CharacterController* cc = m_CharacterController.get())
        cc->move(transform().rotation() * (kSprintVelocity * engine().time().deltaTime()));
    show("Run", 2);
    if (!stepTrue) startSequence(footstep(timeStepSprint));
}

Sequence FirstPersonController::footstep(float seconds) {
    stepTrue = true;
    AudioSource* audio = _audioSourse.get();
    if (audio) {
        audio->volume = kStepVolume;
        // An empty list has no valid index to draw; the interval still runs, only without a sound.
        if (!_clipStep.empty()) {
            const int i = engine().random().range(0, static_cast<int>(_clipStep.size()));
            audio->playOneShot(_clipStep[static_cast<std::size_t>(i)]);
        }
    }
    co_await wait(seconds);
    // The source is fetched again because it may have gone during the wait, which would leave the
    // earlier pointer dangling.
    if (AudioSource* a = _audioSourse.get()) a->volume = kRestVolume;
    stepTrue = false;
}

} // namespace gloam
