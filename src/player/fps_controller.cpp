/*
 * Walks, sprints and sounds footsteps for a player moved once a frame. update picks one state in
 * order: Inventar::Map idles, then a moved stick walks, then rest idles; while ButtonSprint::run
 * is set it leaves motion and animation to Sprint, which is called from elsewhere. Walking and
 * sprinting share stepTrue, so one footstep sequence spaces the steps of both.
 */
#include "player/fps_controller.h"

#include "inventory/inventar.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/joystick.h"
#include "player/button_sprint.h"

namespace gloam {

namespace {
const bool registered = reflect<FPS_Controller>("FPS_Controller", [](TypeBuilder<FPS_Controller>& t) {
    t.field("speed", &FPS_Controller::speed)
        .field("speedSprint", &FPS_Controller::speedSprint)
        .field("gravity", &FPS_Controller::gravity)
        .field("timeStep", &FPS_Controller::timeStep)
        .field("timeStepSprint", &FPS_Controller::timeStepSprint)
        .field("_clipStep", &FPS_Controller::_clipStep)
        .field("stepTrue", &FPS_Controller::stepTrue)
        .field("_animCamera", &FPS_Controller::_animCamera)
        .op("Sprint", &FPS_Controller::Sprint);
});
} // namespace

void FPS_Controller::awake() {
    _charController = getComponent<CharacterController>();
    _audioSourse = getComponent<AudioSource>();
}

void FPS_Controller::update() {
    Animation* anim = _animCamera.get();
    if (Inventar::Map) {
        if (anim) anim->crossFade("Idle");
    } else if (Joystick::moveBool) {
        if (!ButtonSprint::run) {
            move();
            if (anim) anim->crossFade("Walk");
            if (!stepTrue) startSequence(footstep(timeStep));
        }
    } else if (!ButtonSprint::run) {
        if (anim) anim->crossFade("Idle");
    }
}

void FPS_Controller::move() {
    CharacterController* cc = _charController.get();
    if (!cc) return;
    const Input& input = engine().input();
    Vec3 v{input.axis("Horizontal") * speed, 0, input.axis("Vertical") * speed};
    // The cap bites only beyond full speed: at speed 4 a diagonal of (1, 1) gives about 5.7 and is
    // cut to 4, while half deflection keeps its 2.
    if (v.magnitude() > speed) v = v.normalized() * speed;
    // Set after the cap so that falling takes nothing from the walking speed; it is a constant
    // rate and does not build up.
    v.y = gravity;
    cc->move(transform().transformDirection(v * engine().time().deltaTime()));
}

void FPS_Controller::Sprint() {
    if (Inventar::Map) return;
    if (CharacterController* cc = _charController.get())
        cc->move(transform().transformDirection(Vec3{0, gravity, speedSprint} * engine().time().deltaTime()));
    if (Animation* anim = _animCamera.get()) anim->crossFade("Run");
    if (!stepTrue) startSequence(footstep(timeStepSprint));
}

Sequence FPS_Controller::footstep(float seconds) {
    // Holds off both callers until the wait ends, and the wait stays that of the gait that began
    // the step.
    stepTrue = true;
    if (AudioSource* audio = _audioSourse.get(); audio && !_clipStep.empty()) {
        // The upper end is excluded, so four clips give an index from 0 to 3.
        const int i = engine().random().range(0, static_cast<int>(_clipStep.size()));
        audio->playOneShot(_clipStep[static_cast<std::size_t>(i)]);
    }
    co_await wait(seconds);
    stepTrue = false;
}

} // namespace gloam
