/*
 * Gives Chaser the behaviour of the monster whose Animator is driven by the integer "num". awake
 * only finds its parts; the clip events EvenEndIdle and EvenChase begin the patrol and the chase.
 * The begin hooks set the `num` field, speed and sound, while the frame hooks pass the matching
 * number to the Animator. MonstrChase and GerlAI's GerlChase together decide who may switch the
 * chase music.
 */
#include "enemies/monstr_ai.h"

#include "enemies/chaser_fields.h"
#include "enemies/gerl_ai.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<MonstrAI>("MonstrAI", [](TypeBuilder<MonstrAI>& t) {
    reflectChaser(t);
    t.field("_animatorMusic", &MonstrAI::_animatorMusic)
        .field("clipId", &MonstrAI::clipId)
        .field("clipAttack", &MonstrAI::clipAttack)
        .field("clipCrik", &MonstrAI::clipCrik)
        .field("BloodeEat", &MonstrAI::BloodeEat)
        .field("clipUP", &MonstrAI::clipUP)
        .op("EvenEndIdle", &MonstrAI::EvenEndIdle)
        .op("EvenChase", &MonstrAI::EvenChase)
        .op("EvenAudioKrik", &MonstrAI::EvenAudioKrik)
        .op("EvenAudioEat", &MonstrAI::EvenAudioEat)
        .op("EvenAudioUP", &MonstrAI::EvenAudioUP);
});
// A MonstrChase left true would keep GerlAI from both starting and stopping the music.
const bool staticsRegistered = registerStaticReset("MonstrAI", [] { MonstrAI::resetStatics(); });

constexpr ChaserProfile kProfile{
    .idleValue = 0,
    .patrolValue = 1,
    .chaseValue = 2,
    .attackValue = 3,
    .idleWait = 2.5f,
    .lostSight = LostSight::Unbroken,
    .turnRate = 3.0f,
    .lookLift = 0.0f,
    .attackWindUp = 0.2f,
    .chaseBeforePatrolStep = false,
};
constexpr float kPatrolSpeed = 3;
constexpr float kChaseSpeed = 6;
} // namespace

MonstrAI::MonstrAI() : Chaser(kProfile, num, target, _animatorMusic) {}

void MonstrAI::awake() {
    findOwnParts();
    _animation = getComponent<Animator>();
    target = PlayerTransform;
    _audioSourse = getComponent<AudioSource>();
}

void MonstrAI::EvenEndIdle() {
    // Looked up again, so the patrol uses the Animator the object has now, not necessarily the one
    // found in awake.
    _animation = getComponent<Animator>();
    begin(Patrol());
}

void MonstrAI::EvenChase() { begin(Chase()); }

void MonstrAI::EvenAudioKrik() { playOwn(clipCrik); }
void MonstrAI::EvenAudioEat() { playOwn(BloodeEat); }
void MonstrAI::EvenAudioUP() { playOwn(clipUP); }

void MonstrAI::playOwn(const AudioClipDesc* clip) { playOn(_audioSourse.get(), clip); }

void MonstrAI::setNum(int value) {
    if (Animator* a = _animation.get()) a->setInteger("num", value);
}

void MonstrAI::idleBegins() {
    num = 0;
    setSpeed(0);
    playOwn(clipId);
    // Sent here because this class has no frame hook for idle; patrol, chase and attack send
    // theirs from patrolFrame, chaseFrame and attackFrame.
    setNum(0);
    // A chase by the girl keeps the music on. When she gives up later, her own idle finds both
    // flags down and stops it.
    if (!GerlAI::GerlChase) setChaseMusic(false);
}

void MonstrAI::patrolBegins() {
    rotationOBJ = false;
    num = 1;
    setSpeed(kPatrolSpeed);
    playOwn(clipId);
}

void MonstrAI::patrolFrame() { setNum(1); }

void MonstrAI::chaseBegins() {
    num = 2;
    setRotationUpdating(true);
    setSpeed(kChaseSpeed);
    playOwn(clipId);
    if (!GerlAI::GerlChase) setChaseMusic(true);
    // Raised even when the girl's chase had already started the music. If she gives up first, her
    // idle sees this flag and leaves the music playing for this chase.
    MonstrChase = true;
}

void MonstrAI::chaseFrame() { setNum(2); }

void MonstrAI::giveUp() {
    MonstrChase = false;
    begin(Idle());
}

void MonstrAI::attackBegins() {
    rotationOBJ = true; // until the next patrol
    // chaseBegins turns this on again and sets the speed back to 6.
    setRotationUpdating(false);
    num = 3;
    setSpeed(0);
    playOwn(clipAttack);
    // EvenChase does not set this itself, so the player counts as detected from the first attack
    // at the latest.
    PlayerDetective = true;
}

void MonstrAI::attackFrame() { setNum(3); }

} // namespace gloam
