/*
 * Cues each animal through a component or field named by a string, and records the dog's and
 * raven's cues in SaveItems. The names must match what the animals register, since the compiler
 * can't check them.
 */
#include "triggers/animal_triggers.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "world/named_components.h"
#include "world/save_items.h"

namespace gloam {

void TriggerDog1::fire(Collider&) {
    // Only reported: the code goes on, so the cue is recorded even with no Dog.
    if (!Dog) skipped("no Dog to wake");
    named::enable(Dog, "Dog");
    SaveItems::trigerDog = true;
}

namespace {
const bool triggerDog1Registered =
    reflect<TriggerDog1>("TriggerDog1", [](TypeBuilder<TriggerDog1>& t) { t.field("Dog", &TriggerDog1::Dog); });
} // namespace

void TriggerDogDead::fire(Collider&) {
    if (!dog) skipped("no dog to send off");
    named::set(dog.get(), "TimeToDie", Value(true));
    SaveItems::dogDEAD = true;
    // Runs whether or not there was a dog, so the way back is blocked in either case.
    activate(Colider);
}

namespace {
const bool triggerDogDeadRegistered = reflect<TriggerDogDead>("TriggerDogDead", [](TypeBuilder<TriggerDogDead>& t) {
    t.field("dog", &TriggerDogDead::dog).field("Colider", &TriggerDogDead::Colider);
});
} // namespace

void TriggerVoron::fire(Collider&) {
    // Set ahead of the early return below, so a missing raven doesn't lose the record.
    SaveItems::triggerVorona = true;
    Component* raven = _voron.get();
    if (!raven) {
        skipped("no raven to start");
        return;
    }
    named::set(raven, "Active", Value(true));
    // Looked up on the raven's own object, which is why a null raven has to return first.
    enable(raven->getComponent<AudioSource>());
}

namespace {
const bool triggerVoronRegistered =
    reflect<TriggerVoron>("TriggerVoron", [](TypeBuilder<TriggerVoron>& t) { t.field("_voron", &TriggerVoron::_voron); });
} // namespace

void TriggerWoolf::fire(Collider&) {
    if (!_woolf) skipped("no wolf to cue");
    named::set(_woolf.get(), "pointGo", Value(true));
}

namespace {
const bool triggerWoolfRegistered =
    reflect<TriggerWoolf>("TriggerWoolf", [](TypeBuilder<TriggerWoolf>& t) { t.field("_woolf", &TriggerWoolf::_woolf); });
} // namespace

} // namespace gloam
