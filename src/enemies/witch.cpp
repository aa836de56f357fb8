/*
 * Looks up the witch and the player once in awake, then turns her a little toward the player each
 * frame; while either is missing she keeps her rotation.
 */
#include "enemies/witch.h"

#include "enemies/street_zombie.h"
#include "enemies/turn_toward.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
const bool registered = reflect<Witch>("Witch", [](TypeBuilder<Witch>&) {});
} // namespace

void Witch::awake() {
    MyTransform = object().ref();
    PlayerTransform = engine().scene().findWithTag(kPlayerTag);
}

// The share turned grows with frame time: 0.02 seconds at turn rate 3 covers 0.06 of the remaining
// turn.
void Witch::update() {
    SceneObject* self = MyTransform.get();
    const SceneObject* player = PlayerTransform.get();
    if (!self || !player) return;
    // She turns as the street zombies do.
    turnToward(self->transform(), player->transform().position(), kStreetZombieProfile.lookLift,
               engine().time().deltaTime() * kStreetZombieProfile.turnRate);
}

} // namespace gloam
