/*
 * Carries out small one-step changes on the objects, sounds, door controller and board it refers
 * to, each called by name from animation events. The operations keep no state of their own and
 * call for no order among themselves; what they change lives in the referenced objects. An empty
 * reference skips its step with a debug line, and a later call tries again.
 */
#include "triggers/object_active.h"

#include "inventory/player_link.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

using player_link::activate;

void ObjectActive::Audio1() {
    if (AudioSource* s = source()) s->playOneShot(Clip1);
}

void ObjectActive::Audio2() {
    if (AudioSource* s = source()) {
        // Loop and clip are set before play(), so the source starts on Clip2 and not on what it
        // held before. Nothing here turns the loop off again.
        s->loop = true;
        s->clip = Clip2;
        s->play();
    }
}

// The numbers in these names do not match the fields throughout: ActiveObject2 to ActiveObject4
// switch on Object, Object2 and Object3, while ActiveObject5 does switch on Object5.
void ObjectActive::ActiveObject2() {
    activate(Object);
}
void ObjectActive::ActiveObject3() {
    activate(Object2);
}
void ObjectActive::ActiveObject4() {
    activate(Object3);
}
void ObjectActive::ActiveObject5() {
    activate(Object5);
}
// Undoes ActiveObject2, as both act on Object.
void ObjectActive::DisObject() {
    activate(Object, false);
}
void ObjectActive::DisObject6() {
    activate(Object6, false);
}

void ObjectActive::AnimatorActive2() {
    enableDoors(true);
}
void ObjectActive::DisAnimator() {
    enableDoors(false);
}

// Sets the parameter to true only; no operation here clears it, and a controller that is switched
// off stays off until AnimatorActive2.
void ObjectActive::ChangeAnimation() {
    if (Animator* a = Doors.get())
        a->setBool("num", true);
    else
        skipped("no Doors controller for \"num\"");
}

// A kinematic body ignores gravity, so clearing the flag is what makes the board fall.
void ObjectActive::RigidbodyActive() {
    if (Rigidbody* board = Dosca.get())
        board->setKinematic(false);
    else
        skipped("no Dosca rigid body to let fall");
}

void ObjectActive::Distroy() {
    object().destroy();
}

void ObjectActive::enableDoors(bool enabled) const {
    if (Animator* a = Doors.get())
        a->setEnabled(enabled);
    else
        skipped("no Doors controller");
}

// Callers test the result, as null means the missing source was already logged.
AudioSource* ObjectActive::source() const {
    AudioSource* s = _audio.get();
    if (!s) skipped("no _audio source");
    return s;
}

void ObjectActive::skipped(const char* step) const {
    logDebug("ObjectActive on ", object().name(), ": ", step, "; that step is skipped");
}

namespace {
// The strings are the names content uses, apart from the C++ names: change a string and the
// content that uses it must change too.
const bool registered = reflect<ObjectActive>("ObjectActive", [](TypeBuilder<ObjectActive>& t) {
    t.field("Object", &ObjectActive::Object)
        .field("Object2", &ObjectActive::Object2)
        .field("Object3", &ObjectActive::Object3)
        .field("Object5", &ObjectActive::Object5)
        .field("Object6", &ObjectActive::Object6)
        .field("Doors", &ObjectActive::Doors)
        .field("Dosca", &ObjectActive::Dosca)
        .field("_audio", &ObjectActive::_audio)
        .field("Clip1", &ObjectActive::Clip1)
        .field("Clip2", &ObjectActive::Clip2)
        .op("Audio1", &ObjectActive::Audio1)
        .op("Audio2", &ObjectActive::Audio2)
        .op("ActiveObject2", &ObjectActive::ActiveObject2)
        .op("AnimatorActive2", &ObjectActive::AnimatorActive2)
        .op("RigidbodyActive", &ObjectActive::RigidbodyActive)
        .op("ActiveObject3", &ObjectActive::ActiveObject3)
        .op("ChangeAnimation", &ObjectActive::ChangeAnimation)
        .op("ActiveObject4", &ObjectActive::ActiveObject4)
        .op("ActiveObject5", &ObjectActive::ActiveObject5)
        .op("DisObject", &ObjectActive::DisObject)
        .op("DisObject6", &ObjectActive::DisObject6)
        .op("DisAnimator", &ObjectActive::DisAnimator)
        .op("Distroy", &ObjectActive::Distroy);
});
} // namespace

} // namespace gloam
