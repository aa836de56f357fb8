/*
 * Gives Chaser the girl's own behaviour: awake finds her parts and begins IdleStart, which holds
 * her until the player is detected or the clip's end event begins Patrol. After that the
 * overridden hooks set the state value, agent speed, sound and clip for idle, patrol, chase and
 * attack. GerlChase goes up in chaseBegins and down in giveUp. MonstrAI reads it and she reads
 * MonstrChase, so neither monster stops the chase music while the other still hunts.
 */
#include "enemies/gerl_ai.h"

#include "enemies/chaser_fields.h"
#include "enemies/monstr_ai.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<GerlAI>("GerlAI", [](TypeBuilder<GerlAI>& t) {
    reflectChaser(t);
    t.field("_animatorMusic", &GerlAI::_animatorMusic)
        .field("speed", &GerlAI::speed)
        .field("clipId", &GerlAI::clipId)
        .field("clipAttack", &GerlAI::clipAttack)
        .op("IdleStart", &GerlAI::IdleStart)
        .op("EvenEndIdle", &GerlAI::EvenEndIdle)
        .op("EvenPikAttack", &GerlAI::EvenPikAttack);
});
// Both flags belong to the class and outlive the girl who raised them. A GerlChase left true would
// keep MonstrAI from starting or stopping the music.
const bool staticsRegistered = registerStaticReset("GerlAI", [] { GerlAI::resetStatics(); });

// She looks for the player before her first patrol step, and turns to him at five times the
// frame time.
constexpr ChaserProfile kProfile{
    .idleValue = 0,
    .patrolValue = 1,
    .chaseValue = 2,
    .attackValue = 3,
    .idleWait = 2.5f,
    .lostSight = LostSight::Unbroken,
    .turnRate = 5.0f,
    .lookLift = 0.0f,
    .attackWindUp = 0.3f,
    .chaseBeforePatrolStep = true,
};
// Each swing's voice is pitched at random within these.
constexpr float kMinAttackPitch = 0.7f;
constexpr float kMaxAttackPitch = 1.3f;
} // namespace

GerlAI::GerlAI() : Chaser(kProfile, state, target, _animatorMusic) {}

void GerlAI::awake() {
    findOwnParts();
    _animation = getComponent<Animation>();
    target = PlayerTransform;
    _audioSourse = getComponent<AudioSource>();
    begin(IdleStart());
}

Sequence GerlAI::IdleStart() {
    // The value 5 lies outside the profile's 0 to 3, so the loop below can tell its own wait from
    // every later state.
    state = kIdleStart;
    setSpeed(0);
    playOwn(clipId);
    for (;;) {
        // A hook may have written another state since the last frame, such as 1 in patrolBegins
        // after EvenEndIdle. Without this test the old wait would go on fading to "Idle 1" over
        // "Walk".
        if (state != kIdleStart) co_return;
        crossFade("Idle 1");
        if (PlayerDetective) {
            begin(Chase());
            co_return;
        }
        co_await nextFrame();
    }
}

void GerlAI::EvenEndIdle() { begin(Patrol()); }

void GerlAI::EvenPikAttack(int i) {
    if (i != 0 && i != 1) return;
    // SimpleFire lowers the pulse itself once it has acted on it, so the event with 0 matters for
    // a swing that touched nobody.
    pikAttakGerl = i == 1;
    logInfo("GerlAI.pikAttakGerl ", pikAttakGerl ? "true" : "false");
}

void GerlAI::playOwn(const AudioClipDesc* clip) { playOn(_audioSourse.get(), clip); }

void GerlAI::crossFade(std::string_view clip) {
    if (Animation* a = _animation.get()) a->crossFade(clip);
}

void GerlAI::idleBegins() {
    state = 0;
    setSpeed(0);
    playOwn(clipId);
    crossFade("Idle");
    // Both flags must be down: if she gives up while MonstrAI still chases, the music plays on for
    // that chase.
    if (!MonstrAI::MonstrChase && !GerlChase) setChaseMusic(false);
}

void GerlAI::patrolBegins() {
    state = 1;
    setSpeed(speed);
    playOwn(clipId);
}

void GerlAI::patrolFrame() { crossFade("Walk"); }

void GerlAI::chaseBegins() {
    rotationOBJ = false;
    state = 2;
    playOwn(clipId);
    setRotationUpdating(true);
    setSpeed(speed);
    if (!MonstrAI::MonstrChase) setChaseMusic(true);
    GerlChase = true;
}

void GerlAI::chaseFrame() { crossFade("Walk"); }

void GerlAI::giveUp() {
    // Lowered before Idle begins, because idleBegins stops the music only when it finds this flag
    // down.
    GerlChase = false;
    begin(Idle());
}

void GerlAI::attackBegins() {
    rotationOBJ = true; // until the next chase begins
    state = 3;
    // She stands still and no longer turns by the agent during the attack; chaseBegins restores
    // both the speed and the turning.
    setSpeed(0);
    setRotationUpdating(false);
    playOwn(clipAttack);
}

void GerlAI::attackFrame() {
    crossFade("Attack_2");
    // Left where it is afterwards: her other sounds keep the last swing's pitch.
    if (AudioSource* source = _audioSourse.get())
        source->pitch = engine().random().range(kMinAttackPitch, kMaxAttackPitch);
}

} // namespace gloam
