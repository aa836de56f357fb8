/*
 * Keeps the girl near the player with two sequences that hand over to each other: Idle watches the
 * distance until he is far enough away, GoToPlayer walks until she is close again. Each starts the
 * other and returns, so one of them runs at a time. Both go through setWalking, which keeps the
 * "num" flag and the agent's speed in step. Without a player the running sequence logs and ends.
 */
#include "enemies/girl_goin_player.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void GirlGoinPlayer::awake() {
    _Mynavmesh = getComponent<NavMeshAgent>();
    myAnimator = getComponent<Animator>();
    startSequence(Idle());
}

Sequence GirlGoinPlayer::Idle() {
    setWalking(false);
    while (Player.get()) {
        // Zeroed again every frame, so a speed set from elsewhere does not last while she waits.
        if (NavMeshAgent* agent = _Mynavmesh.get()) agent->speed = 0;
        // At 6 m nothing changes in either sequence: it is too near to set off here and too far to
        // stop in GoToPlayer.
        if (distanceToPlayer() >= kFollowFrom) {
            startSequence(GoToPlayer());
            co_return;
        }
        co_await nextFrame();
    }
    logDebug("GirlGoinPlayer on ", object().name(), ": no Player to keep near; she stays");
}

Sequence GirlGoinPlayer::GoToPlayer() {
    setWalking(true);
    while (SceneObject* player = Player.get()) {
        // Given anew each frame because he moves; a single destination would take her to where he
        // was when she set off.
        if (NavMeshAgent* agent = _Mynavmesh.get()) agent->setDestination(player->transform().position());
        if (distanceToPlayer() <= kStopWithin) {
            startSequence(Idle());
            co_return;
        }
        co_await nextFrame();
    }
    logDebug("GirlGoinPlayer on ", object().name(), ": no Player to walk to; she stops");
}

void GirlGoinPlayer::setWalking(bool walking) {
    if (Animator* a = myAnimator.get()) a->setBool("num", walking);
    if (NavMeshAgent* agent = _Mynavmesh.get()) agent->speed = walking ? SpeedRun : 0;
}

float GirlGoinPlayer::distanceToPlayer() const {
    const SceneObject* player = Player.get();
    // Infinity can never pass the kStopWithin test, so a missing player is not taken for one she
    // has reached.
    if (!player) return std::numeric_limits<float>::infinity();
    return Vec3::distance(transform().position(), player->transform().position());
}

namespace {
const bool registered = reflect<GirlGoinPlayer>("GirlGoinPlayer", [](TypeBuilder<GirlGoinPlayer>& t) {
    t.field("Player", &GirlGoinPlayer::Player)
        .field("SpeedRun", &GirlGoinPlayer::SpeedRun)
        .op("Idle", &GirlGoinPlayer::Idle)
        .op("GoToPlayer", &GirlGoinPlayer::GoToPlayer);
});
} // namespace

} // namespace gloam
