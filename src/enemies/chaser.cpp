#include "enemies/chaser.h"
#include "enemies/turn_toward.h"

#include <cmath>

#include "enemies/turn_toward.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"

namespace gloam {

Chaser::Chaser(const ChaserProfile& profile, std::int32_t& state, ObjectRef& player, Ref<Animator>& music)
    : profile_(profile), state_(state), player_(player), music_(music) {}

// --- The state sequences

Sequence Chaser::Idle() {
    idleBegins();
    co_await wait(profile_.idleWait);
    // Whatever has happened meanwhile: the idle does not look at the state.
    chaseOrPatrol();
}

Sequence Chaser::Patrol() {
    patrolBegins();
    setRotationUpdating(true);
    if (pointPatrol.empty()) {
        logWarn(object().name(), ": ", typeName(), " has no patrol points to walk to");
        co_return;
    }
    // No order among the points: each leg picks afresh, and may pick the same point again.
    const ObjectRef point = pointPatrol[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(pointPatrol.size())))];
    if (!point) co_return;
    NavMeshAgent* agent = _navMesh.get();
    bool headed = agent && agent->setDestination(point->transform().position());
    if (profile_.chaseBeforePatrolStep && PlayerDetective) {
        begin(Chase());
        co_return;
    }
    for (;;) {
        if (state_ != profile_.patrolValue) co_return;
        patrolFrame();
        if (!point || !MyTransform) co_return;
        // The destination is given once; an agent that was not on the navmesh yet gets it when it is.
        if (!headed && (agent = _navMesh.get())) headed = agent->setDestination(point->transform().position());
        if (Vec3::distance(MyTransform->transform().position(), point->transform().position()) <= distToPoint) {
            begin(Idle());
            co_return;
        }
        if (PlayerDetective) {
            begin(Chase());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence Chaser::Chase() {
    chaseBegins();
    float lost = 0;
    for (;;) {
        // The main step: at once, and on each frame after one with the player detected.
        if (state_ != profile_.chaseValue) co_return;
        chaseFrame();
        if (!followPlayer()) co_return;
        if (profile_.lostSight == LostSight::Unbroken && !PlayerDetective) lost = 0;
        // The decision, on every frame; lost frames come straight back here.
        while (!PlayerDetective) {
            lost += engine().time().deltaTime();
            if (!followPlayer()) co_return;
            if (profile_.lostSight == LostSight::OverTheChase) {
                if (lost >= ChaseTimeOut) {
                    giveUp();
                    co_return;
                }
                co_await nextFrame();
            } else {
                co_await nextFrame();
                // Tested before anything else, even when the player is seen again this frame.
                if (lost >= ChaseTimeOut) {
                    giveUp();
                    co_return;
                }
            }
        }
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        if (*d <= distToPoint) {
            begin(Attack());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence Chaser::Attack() {
    attackBegins();
    for (;;) {
        if (state_ != profile_.attackValue) co_return;
        attackFrame();
        co_await wait(profile_.attackWindUp);
        setPulse(true);
        co_await wait(kPulseSeconds);
        setPulse(false);
        const std::optional<float> d = distanceToPlayer();
        if (!d) co_return;
        if (*d > distToPoint) {
            attackEnds();
            begin(Chase());
            co_return;
        }
        co_await nextFrame();
    }
}

// --- Helpers of the family

void Chaser::findOwnParts() {
    _navMesh = getComponent<NavMeshAgent>();
    MyTransform = object().ref();
}

void Chaser::begin(Sequence&& sequence) {
    // A monster whose object has been switched off keeps none of its own sequences.
    if (!object().activeInHierarchy()) return;
    startSequence(std::move(sequence));
}

void Chaser::chaseOrPatrol() {
    if (PlayerDetective) begin(Chase());
    else begin(Patrol());
}

std::optional<float> Chaser::distanceToPlayer() const {
    const SceneObject* player = player_.get();
    const SceneObject* self = MyTransform.get();
    if (!player || !self) return std::nullopt;
    return Vec3::distance(self->transform().position(), player->transform().position());
}

bool Chaser::followPlayer() {
    const SceneObject* player = player_.get();
    if (!player) return false;
    if (NavMeshAgent* agent = _navMesh.get()) agent->setDestination(player->transform().position());
    return true;
}

void Chaser::setSpeed(float speed) {
    if (NavMeshAgent* agent = _navMesh.get()) agent->speed = speed;
}

void Chaser::setRotationUpdating(bool on) {
    if (NavMeshAgent* agent = _navMesh.get()) agent->updateRotation = on;
}

void Chaser::setChaseMusic(bool on) {
    if (Animator* music = music_.get()) music->setBool("active", on);
}

// --- Turning toward the player

void Chaser::update() {
    if (rotationOBJ) turnToPlayer();
}

void Chaser::turnToPlayer() {
    const SceneObject* player = player_.get();
    if (!player) return;
    turnToward(transform(), player->transform().position(), profile_.lookLift,
               engine().time().deltaTime() * profile_.turnRate);
}

// --- The sight fan

void Chaser::fanDirections(std::int32_t rays, float angle, std::vector<Vec3>& out) {
    out.clear();
    if (rays <= 0) return;
    const float step = angle * kFanDegToRad / static_cast<float>(rays);
    for (std::int32_t i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * step;
        const float s = std::sin(a), c = std::cos(a);
        out.push_back({s, 0, c});
        if (s != 0) out.push_back({-s, 0, c});
    }
}

void Chaser::playOn(AudioSource* source, const AudioClipDesc* clip) {
    if (!source) return;
    source->clip = clip;
    source->play();
}

} // namespace gloam
