#include "enemies/cloun_agressive.h"

#include "enemies/chaser.h"
#include "enemies/check_clown.h"
#include "enemies/turn_toward.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/navigation/nav_agent.h"
#include "triggers/clown_triggers.h"

namespace gloam {

namespace {
const bool registered = reflect<ClounAgressive>("ClounAgressive", [](TypeBuilder<ClounAgressive>& t) {
    t.field("PlayerTransform", &ClounAgressive::PlayerTransform)
        .field("_CheckClown", &ClounAgressive::_CheckClown)
        .field("_Animator", &ClounAgressive::_Animator)
        .field("MusiMonstr", &ClounAgressive::MusiMonstr)
        .field("AudioChase", &ClounAgressive::AudioChase)
        .field("distToPoint", &ClounAgressive::distToPoint)
        .field("speedIdle", &ClounAgressive::speedIdle)
        .field("speedWalk", &ClounAgressive::speedWalk)
        .field("speedRun", &ClounAgressive::speedRun)
        .op("StartFight", &ClounAgressive::StartFight)
        .op("Idle", &ClounAgressive::Idle)
        .op("Chase", &ClounAgressive::Chase)
        .op("Attack", &ClounAgressive::Attack)
        .op("EvenEndAttack", &ClounAgressive::EvenEndAttack);
});
const bool staticsRegistered = registerStaticReset("ClounAgressive", [] { ClounAgressive::resetStatics(); });

constexpr std::int32_t kFollowing = 2, kRunning = 3, kAttacking = 4;
constexpr int kNumStanding = 0, kNumAttacking = 2, kNumMoving = 3;
// Both ahead of the full stop: the clown follows from twice its standing distance, gives up at four.
constexpr float kFollowFactor = 2, kGiveUpFactor = 4;
constexpr float kAttackWindUp = 0.3f;
// The turn toward the player is the street zombies': a lifted look, a third of a second's worth.
constexpr float kLookLift = 180, kTurnRate = 3;
} // namespace

void ClounAgressive::onEnable() {
    _navMesh = getComponent<NavMeshAgent>();
    MyTransform = object().ref();
    begin(Chase());
}

void ClounAgressive::onDisable() {
    // Switched off in the middle of a swing (vanishing, or the level putting its monsters away),
    // the attack never lowers its pulse: a clown placed again must not hit before it swings.
    pikAtakMonstr = false;
}

void ClounAgressive::StartFight() {
    // A provoked clown keeps no following or standing sequence beside its run.
    stopAllSequences();
    begin(Run());
}

void ClounAgressive::EvenEndAttack() {
    const std::optional<float> d = distanceToPlayer();
    if (d && *d >= distToPoint) begin(Chase());
}

// --- The state sequences

Sequence ClounAgressive::Chase() {
    state = kFollowing;
    setRotationUpdating(true);
    for (;;) {
        if (state != kFollowing) co_return;
        if (!followPlayer()) co_return;
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        // Between the standing distance and twice it, the clown keeps the pace it had: a clown
        // that stood stays standing until the player is well away.
        if (*d >= kFollowFactor * distToPoint) {
            setSpeed(speedWalk);
            setNum(kNumMoving);
        }
        if (*d >= kGiveUpFactor * distToPoint) {
            if (CheckClown* look = _CheckClown.get()) look->setEnabled(false);
            vanish();
            co_return;
        }
        if (*d <= distToPoint) {
            begin(Idle());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence ClounAgressive::Idle() {
    // No state of its own: it stands until the player steps away or the clown is provoked.
    setSpeed(0);
    for (;;) {
        setSpeed(0);
        setNum(kNumStanding);
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        // Strictly beyond: following hands over to standing at the distance itself, and both
        // start each other at once, so a player exactly there must not bounce it between them.
        if (*d > distToPoint) {
            begin(Chase());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence ClounAgressive::Run() {
    state = kRunning;
    setRotationUpdating(true);
    setSpeed(speedRun);
    if (!AudioChase) {
        AudioChase = true;
        setChaseMusic(true);
    }
    for (;;) {
        if (state != kRunning) co_return;
        setNum(kNumMoving);
        if (!followPlayer()) co_return;
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        if (*d <= distToPoint) {
            begin(Attack());
            co_return;
        }
        if (*d >= kGiveUpFactor * distToPoint) {
            vanish();
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence ClounAgressive::Attack() {
    rotationOBJ = true;
    state = kAttacking;
    setSpeed(speedIdle);
    setRotationUpdating(false);
    for (;;) {
        if (state != kAttacking) co_return;
        setNum(kNumAttacking);
        co_await wait(kAttackWindUp);
        pikAtakMonstr = true;
        co_await wait(kPulseSeconds);
        pikAtakMonstr = false;
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        if (*d > distToPoint) {
            rotationOBJ = false;
            begin(Run());
            co_return;
        }
        co_await nextFrame();
    }
}

// --- Helpers

void ClounAgressive::update() {
    if (!rotationOBJ) return;
    if (const SceneObject* player = PlayerTransform.get())
        turnToward(transform(), player->transform().position(), kLookLift, engine().time().deltaTime() * kTurnRate);
}

void ClounAgressive::vanish() {
    // The chase music goes with the clown that switched it on, also one that went back to
    // following after its attack; a clown never provoked leaves it alone.
    if (AudioChase) {
        AudioChase = false;
        setChaseMusic(false);
    }
    TriggerScriptActive::clown = false;
    // Switching its object off ends every sequence of the clown, this one at its next wait.
    object().setActive(false);
}

void ClounAgressive::begin(Sequence&& sequence) {
    // A clown that has vanished keeps none of its own sequences.
    if (!object().activeInHierarchy()) return;
    startSequence(std::move(sequence));
}

std::optional<float> ClounAgressive::distanceToPlayer() const {
    const SceneObject* player = PlayerTransform.get();
    const SceneObject* self = MyTransform.get();
    if (!player || !self) return std::nullopt;
    return Vec3::distance(self->transform().position(), player->transform().position());
}

bool ClounAgressive::followPlayer() {
    const SceneObject* player = PlayerTransform.get();
    if (!player) return false;
    if (NavMeshAgent* agent = _navMesh.get()) agent->setDestination(player->transform().position());
    return true;
}

void ClounAgressive::setSpeed(float speed) {
    if (NavMeshAgent* agent = _navMesh.get()) agent->speed = speed;
}

void ClounAgressive::setRotationUpdating(bool on) {
    if (NavMeshAgent* agent = _navMesh.get()) agent->updateRotation = on;
}

void ClounAgressive::setNum(int num) {
    if (Animator* body = _Animator.get()) body->setInteger("num", num);
}

void ClounAgressive::setChaseMusic(bool on) {
    if (Animator* music = MusiMonstr.get()) music->setBool("active", on);
}

} // namespace gloam
