/*
 * Turns a held button into a call of the controller's Sprint on each update. Pointer down sets the
 * static flag run, and a release or obnull clears it. FirstPersonController reads the same flag to
 * leave the running picture alone while the button is held.
 */
#include "player/button_sprint.h"

#include "inventory/inventar.h"
#include "platform/animation/animation.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"
#include "platform/ui/joystick.h"
#include "player/first_person_controller.h"

namespace gloam {

namespace {
const bool registered = reflect<ButtonSprint>("ButtonSprint", [](TypeBuilder<ButtonSprint>& t) {
    t.field("_animationRun", &ButtonSprint::_animationRun)
        .field("Player", &ButtonSprint::Player)
        .op("obnull", &ButtonSprint::obnull);
});
const bool staticsRegistered = registerStaticReset("ButtonSprint", [] { ButtonSprint::resetStatics(); });
} // namespace

void ButtonSprint::awake() {
    // The flag is static and outlives any one button, so a hold left from an earlier instance
    // would otherwise start a sprint here.
    run = false;
}

void ButtonSprint::update() {
    // Dragging the stick walks instead: the sprint needs it untouched.
    if (run && !Joystick::moveBool && !Inventar::Map)
        if (FirstPersonController* p = Player.get()) p->Sprint();
}

void ButtonSprint::onPointerDown(PointerEvent&) {
    run = true;
}

void ButtonSprint::onPointerUp(PointerEvent&) {
    obnull();
}

void ButtonSprint::obnull() {
    run = false;
    if (Animation* a = _animationRun.get()) a->crossFade("Idle");
}

} // namespace gloam
