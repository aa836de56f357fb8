/*
 * Turns a tap into the action of the object the interaction ray found. Enabling the button
 * captures that object and its Items, and a later press takes the action number from this capture,
 * whereas target() asks the ray afresh. Disabling the button blanks the dialogue line. The three
 * flags are static and shared by all buttons, so a reset for them is registered at start-up.
 */
#include "inventory/button_main.h"

#include "inventory/dialog_text.h"
#include "inventory/inventar.h"
#include "inventory/items.h"
#include "inventory/ray_hero.h"
#include "platform/app/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

void ButtonMain::resetStatics() {
    mapPoluchena = false;
    chastPuzzle = false;
    GetGirl = false;
}

// The capture is made once per enabling: if the ray moves on to another object, target() follows
// it but this capture does not. Without a ray, or when it has found nothing, both references end
// up empty and press() does nothing.
void ButtonMain::onEnable() {
    gloam::RayHero* ray = RayHero.get();
    SceneObject* t = ray ? ray->raycastOject.get() : nullptr;
    BuferObject = t ? t->ref() : ObjectRef{};
    BuferObjectItems = t ? t->getComponent<Items>() : nullptr;
}

void ButtonMain::onDisable() {
    if (gloam::DialogText* d = DialogText.get()) d->TextNull();
}

void ButtonMain::onPointerClick(PointerEvent&) { press(); }

void ButtonMain::press() {
    if (Items* items = BuferObjectItems.get()) action(items->NumDeistvia);
}

void ButtonMain::mapSelect() { mapSelect(engine().scenes().activeSceneIndex()); }

void ButtonMain::mapSelect(int sceneIndex) {
    switch (sceneIndex) {
        case 1: SaveItems::map_1 = true; break;
        case 2: SaveItems::map_2 = true; break;
        case 3: SaveItems::map_3 = true; break;
        case 4: SaveItems::map4 = true; break;
        default: break;
    }
}

// The inventory's own link comes first; the search by tag covers a missing inventory or an empty
// link. The result can still be null, so callers must check it.
Instruktion* ButtonMain::registry() const {
    if (Inventar* inv = _Inventar.get())
        if (Instruktion* r = inv->inst.get()) return r;
    SceneObject* o = object().scene().findWithTag("INSTRUKTION");
    return o ? o->getComponent<Instruktion>() : nullptr;
}

SceneObject* ButtonMain::target() const {
    gloam::RayHero* ray = RayHero.get();
    return ray ? ray->raycastOject.get() : nullptr;
}

// A line that is already showing wins. Unlike DialogText::CarutineControle(), this does not cut it
// off, so repeated taps cannot restart the text.
void ButtonMain::showLine() {
    gloam::DialogText* d = DialogText.get();
    Items* items = BuferObjectItems.get();
    if (d && items && !d->CarutineTextActive) d->startLine(items->nameId, items->_clip);
}

// The check keeps the closing sound from playing when the bar is already hidden.
void ButtonMain::closeSlotBarIfOpen() {
    if (Inventar* inv = _Inventar.get(); inv && inv->OpenInventar) inv->ClosedInventar();
}

namespace {
const bool registered = reflect<ButtonMain>("ButtonMain", [](TypeBuilder<ButtonMain>& t) {
    t.field("BuferObjectItems", &ButtonMain::BuferObjectItems)
        .field("BuferObject", &ButtonMain::BuferObject)
        .field("DialogText", &ButtonMain::DialogText)
        .field("RayHero", &ButtonMain::RayHero)
        .field("_Inventar", &ButtonMain::_Inventar)
        .field("ButtonMap", &ButtonMain::ButtonMap)
        .op("press", &ButtonMain::press)
        .op("mapSelect", static_cast<void (ButtonMain::*)()>(&ButtonMain::mapSelect));
});
const bool staticsRegistered = registerStaticReset("ButtonMain", [] { ButtonMain::resetStatics(); });
} // namespace

} // namespace gloam
