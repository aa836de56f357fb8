/*
 * Runs the safe's keypad, where each key is its own component and all of them type into one static
 * buffer. A tap goes through Press(), which adds the label, refreshes the display and then acts on
 * the three special labels. Leaving by the exit key and opening the safe share one path that gives
 * the player back and hides the keypad.
 */
#include "inventory/seif.h"

#include "inventory/inventar.h"
#include "inventory/player_link.h"
#include "inventory/ray_hero.h"
#include "platform/animation/animator.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/physics/colliders.h"
#include "platform/ui/graphic.h"
#include "world/instruktion.h"

namespace gloam {

namespace {

const bool registered = reflect<Seif>("Seif", [](TypeBuilder<Seif>& t) {
    t.field("num", &Seif::num)
        .field("textNum", &Seif::textNum)
        .field("Password", &Seif::Password)
        .field("seif", &Seif::seif)
        .field("_inventar", &Seif::_inventar)
        .field("monsterGerl", &Seif::monsterGerl)
        .field("monsterTwar", &Seif::monsterTwar)
        .field("ray", &Seif::ray)
        .field("instruction", &Seif::instruction);
});
// A new game starts with nothing typed.
const bool staticsRegistered = registerStaticReset("Seif", [] { Seif::bufferNum.clear(); });

} // namespace

void Seif::awake() {
    bufferNum.clear();
}

void Seif::onPointerClick(PointerEvent&) {
    Press();
}

void Seif::Press() {
    // The exit label passes this test as well: after 12 the buffer reads 12Exit, until the branch
    // below wipes it in the same call.
    if (num != kEnter && num != kClear) bufferNum += num;
    if (Text* display = textNum.get()) display->text = bufferNum;
    if (Inventar* inv = _inventar.get()) inv->AudioSeif();

    if (num == kExit) {
        clearCode();
        leaveKeypad();
    } else if (num == kEnter) {
        // The whole text must match. Length is not limited while typing, so with the code 123,
        // entering 1234 fails and wipes the buffer.
        if (bufferNum == Password)
            openSafe();
        else
            clearCode();
    } else if (num == kClear) {
        clearCode();
    }
}

void Seif::clearCode() {
    bufferNum.clear();
    if (Text* display = textNum.get()) display->text.clear();
}

void Seif::leaveKeypad() {
    if (RayHero* r = ray.get()) r->PlayerStart();
    if (Instruktion* reg = instruction.get()) player_link::deactivate(reg->PanerlSeif);
}

// The typed code stays on the display and in the buffer.
void Seif::openSafe() {
    // Without a safe object the keypad still closes and the monsters still go.
    if (SceneObject* safe = seif.get()) {
        if (BoxCollider* body = safe->getComponent<BoxCollider>()) body->setEnabled(false); // no longer a target
        if (Animator* opening = safe->getComponent<Animator>()) opening->setEnabled(true);
    }
    leaveKeypad();
    player_link::deactivate(monsterGerl);
    player_link::deactivate(monsterTwar);
}

} // namespace gloam
