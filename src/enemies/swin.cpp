/*
 * Runs the pig's states through hooks that set num, the agent speed and the animator's "num"
 * parameter. Clip events lead it from idle to patrol or into a chase, and raise and lower the
 * shared attack pulse, while Attack itself only watches the distance. MonstrChase goes up when a
 * chase begins and stays up through attacks until giveUp, where the music stops unless the first
 * listed zombie has it on.
 */
#include "enemies/swin.h"

#include "enemies/chaser_fields.h"
#include "enemies/zombie_ai_town.h"
#include "platform/animation/animator.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
// These names are also looked up as text: calmMonster finds the music through "_animatorMusic" and
// calls "EvenEndIdle", so renaming either string would leave the pig uncalmed.
const bool registered = reflect<Swin>("Swin", [](TypeBuilder<Swin>& t) {
    reflectChaser(t);
    t.field("_animatorMusic", &Swin::_animatorMusic)
        .field("speed", &Swin::speed)
        .field("AllZombie", &Swin::AllZombie)
        .field("_text", &Swin::_text)
        .field("Skormlu", &Swin::Skormlu)
        .field("Plot", &Swin::Plot)
        .field("clipId", &Swin::clipId)
        .field("clipSwin", &Swin::clipSwin)
        .op("EvenEndIdle", &Swin::EvenEndIdle)
        .op("EvenChase", &Swin::EvenChase)
        .op("PickAttackTrue", &Swin::PickAttackTrue)
        .op("PickAttackfalse", &Swin::PickAttackfalse);
});
const bool staticsRegistered = registerStaticReset("Swin", [] { Swin::resetStatics(); });

// Patrol and chase share one value: a patrol and a chase started over it both keep running.
constexpr ChaserProfile kProfile{
    .idleValue = 0,
    .patrolValue = 1,
    .chaseValue = 1,
    .attackValue = 2,
    .idleWait = 2.5f,
    .lostSight = LostSight::Unbroken,
    .turnRate = 3.0f,
    .lookLift = 0.0f,
    .attackWindUp = 0.0f,
    .chaseBeforePatrolStep = false,
};
constexpr float kPatrolSpeed = 3;
// The pig keeps attacking while the player is this near, whatever its attack range.
constexpr float kAttackReach = 6;
// "num" while patrolling: the walk, though the state value stays 1.
constexpr int kWalkNum = 3;
} // namespace

Swin::Swin() : Chaser(kProfile, num, target, _animatorMusic) {}

void Swin::onEnable() {
    findOwnParts();
    _animation = getComponent<Animator>();
    target = PlayerTransform;
    // Set as if Plot had just been spoken, so the first line is Skormlu, the next Plot, and so on;
    // enabling the pig again restarts that order.
    buffer = clipSwin;
    chaseOrPatrol();
}

void Swin::EvenEndIdle() { begin(Patrol()); }
void Swin::EvenChase() { begin(Chase()); }
void Swin::PickAttackTrue() { pikAttakTwar = true; }
void Swin::PickAttackfalse() { pikAttakTwar = false; }

void Swin::StartTalking() {
    // When both voices are the same pointer this test wins every time, and Plot is repeated.
    if (buffer == clipId) {
        buffer = clipSwin;
        showLine(Plot, clipSwin);
    } else if (buffer == clipSwin) {
        buffer = clipId;
        showLine(Skormlu, clipId);
    }
}

void Swin::showLine(const std::string& term, const AudioClipDesc* voice) {
    lineShown_ = term;
    if (DialogText* text = _text.get()) text->CarutineControle(term, voice);
}

void Swin::setNum(int value) {
    if (Animator* a = _animation.get()) a->setInteger("num", value);
}

void Swin::idleBegins() {
    num = 0;
    setSpeed(0);
    // Only idling re-arms the line, so a chase resumed after an attack stays silent.
    StopTalking = false;
    setNum(0);
}

void Swin::patrolBegins() {
    rotationOBJ = false;
    num = 1;
    setSpeed(kPatrolSpeed);
}

void Swin::patrolFrame() { setNum(kWalkNum); }

void Swin::chaseBegins() {
    num = 1;
    setRotationUpdating(true);
    setSpeed(speed);
    setChaseMusic(true);
    if (!StopTalking) {
        StartTalking();
        StopTalking = true;
    }
    MonstrChase = true;
}

void Swin::chaseFrame() { setNum(1); }

void Swin::giveUp() {
    MonstrChase = false;
    // Only the first zombie is asked; with none, nobody else plays the music.
    const ZombieAITown* first = AllZombie.empty() ? nullptr : AllZombie.front().get();
    if (!first || !first->AudioChase) setChaseMusic(false);
    begin(Idle());
}

void Swin::attackBegins() {
    rotationOBJ = true; // until the next patrol
    setRotationUpdating(false);
    num = 2;
    setSpeed(0);
    PlayerDetective = true;
}

void Swin::attackFrame() { setNum(2); }

// Ends when num leaves 2, as when an event begins a patrol, or when the distance is unknown. A
// player 6 units away is still attacked; at 6.1 the chase begins again.
Sequence Swin::Attack() {
    attackBegins();
    while (num == kProfile.attackValue) {
        attackFrame();
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        if (*d > kAttackReach) {
            begin(Chase());
            co_return;
        }
        co_await nextFrame();
    }
}

} // namespace gloam
