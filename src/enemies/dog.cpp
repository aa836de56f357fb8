/*
 * Runs the dog as three sequences that hand over to one another: GoToPlayer and Idle alternate
 * with the player's distance, and either gives way to Die once TimeToDie is set. A sequence starts
 * its successor and then returns, so the handover leaves one in charge. The first greeting is
 * shared through SaveItems::firstmeet, which greet sets and Idle reads.
 */
#include "enemies/dog.h"

#include "enemies/creature_steps.h"
#include "inventory/dialog_text.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "world/save_items.h"

namespace gloam {

namespace {
const bool registered = reflect<Dog>("Dog", [](TypeBuilder<Dog>& t) {
    t.field("Player", &Dog::Player)
        .field("pointDie", &Dog::pointDie)
        .field("SpeedRun", &Dog::SpeedRun)
        .field("SpeedRunToDie", &Dog::SpeedRunToDie)
        .field("_Mynavmesh", &Dog::_Mynavmesh)
        .field("TimeToDie", &Dog::TimeToDie)
        .field("DeadDog", &Dog::DeadDog)
        .field("ColiderDog", &Dog::ColiderDog)
        .field("GavGav", &Dog::GavGav)
        .field("PrivetDog", &Dog::PrivetDog)
        .field("player", &Dog::player)
        .term("TextPlayer", &Dog::TextPlayer)
        .op("Idle", &Dog::Idle)
        .op("GoToPlayer", &Dog::GoToPlayer)
        .op("Die", &Dog::Die);
});

// It stops this near the player and follows again only once he is this far: no dithering.
constexpr float kStopNear = 5;
// With the player at 6, a running dog keeps running and a standing one keeps standing; only 5 or
// less stops it and only 7 or more sets it off.
constexpr float kFollowFrom = 7;
// Near enough to pointDie to die there.
constexpr float kDieNear = 5;
constexpr float kGreetingSeconds = 1;
} // namespace

void Dog::onEnable() {
    startSequence(GoToPlayer());
    SaveItems::dog = true;
}

Sequence Dog::GoToPlayer() {
    setSpeed(SpeedRun);
    for (;;) {
        // Without a Player the sequence ends with no successor, so TimeToDie is no longer polled
        // either.
        if (!creature::headFor(_Mynavmesh.get(), Player)) {
            logDebug("Dog on ", object().name(), ": no Player to run to");
            co_return;
        }
        creature::crossFade(clips(), "run");
        // The distance is dereferenced untested because headFor has just found the same Player,
        // with no wait in between. Arrival is tested before TimeToDie, so a dog that meets both
        // goes through Idle first and may still greet before dying.
        if (*creature::distanceTo(*this, Player) <= kStopNear) {
            startSequence(Idle());
            co_return;
        }
        if (TimeToDie) {
            startSequence(Die());
            co_return;
        }
        co_await nextFrame();
    }
}

Sequence Dog::Idle() {
    setSpeed(0);
    for (;;) {
        setSpeed(0);
        // A meeting already recorded skips the greeting. Otherwise greet records it, and the next
        // pass lands in this branch. If firstmeet is cleared later, check still prevents a second
        // greeting by this dog.
        if (SaveItems::firstmeet) {
            creature::crossFade(clips(), "idle0");
        } else if (!check) {
            greet();
            // Gives the "happy" clip its second before "idle0" can replace it. Neither TimeToDie
            // nor the player's distance is looked at meanwhile.
            co_await wait(kGreetingSeconds);
        }
        if (TimeToDie) {
            startSequence(Die());
            co_return;
        }
        const std::optional<float> d = creature::distanceTo(*this, Player);
        if (!d) {
            logDebug("Dog on ", object().name(), ": no Player to stand by");
            co_return;
        }
        if (*d >= kFollowFrom) {
            startSequence(GoToPlayer());
            co_return;
        }
        co_await nextFrame();
    }
}

void Dog::greet() {
    check = true;
    creature::crossFade(clips(), "happy");
    // The line is the dog's own sequence: it ends with the dog.
    if (DialogText* line = player.get()) startSequence(line->ShowText(TextPlayer, PrivetDog));
    // Recorded even when there is no DialogText to show the line.
    SaveItems::firstmeet = true;
}

// The last state: it never hands back to the others. The bark is played before the loop, so it
// sounds once per run, not each frame.
Sequence Dog::Die() {
    if (AudioSource* source = getComponent<AudioSource>()) {
        source->clip = GavGav;
        source->playOneShot(GavGav);
    }
    setSpeed(SpeedRunToDie);
    for (;;) {
        if (!creature::headFor(_Mynavmesh.get(), pointDie)) {
            logDebug("Dog on ", object().name(), ": no pointDie to run to");
            co_return;
        }
        creature::crossFade(clips(), "runToDie");
        // Within 5 of pointDie the living dog is swapped for DeadDog: that object is switched on
        // first, then ColiderDog, held by its own reference, and the dog itself are destroyed.
        if (*creature::distanceTo(*this, pointDie) <= kDieNear) {
            creature::setActive(DeadDog, true);
            if (SceneObject* collider = ColiderDog.get()) collider->destroy();
            object().destroy();
            co_return;
        }
        co_await nextFrame();
    }
}

void Dog::setSpeed(float speed) { creature::setSpeed(_Mynavmesh.get(), speed); }

Animation* Dog::clips() const { return getComponent<Animation>(); }

} // namespace gloam
