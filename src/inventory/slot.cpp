/*
 * Decides what a tap on an inventory slot does. If the object under the player's ray carries the
 * same item id, the item is used on it; otherwise the item's line is shown. Using it up goes back
 * through the inventory, which empties and re-sorts the slots.
 */
#include "inventory/slot.h"

#include <string>

#include "inventory/dialog_text.h"
#include "inventory/inventar.h"
#include "inventory/item_notices.h"
#include "inventory/items.h"
#include "inventory/ray_hero.h"
#include "platform/core/reflection.h"
#include "platform/ui/graphic.h"

namespace gloam {

void Slot::onPointerClick(PointerEvent&) { tap(); }

void Slot::tap() {
    RayHero* ray = PlayerRay.get();
    SceneObject* target = ray ? ray->raycastOject.get() : nullptr;
    Items* items = target ? target->getComponent<Items>() : nullptr;
    if (items && items->id == myItams.id) {
        // Sent before the use, because the use may replace myItams with another record.
        if (myItams.id != 0) item_notices::used(*this, myItams);
        Deistvie();
    }
    else
        showLine();
}

void Slot::showLine() {
    if (DialogText* t = _idText.get()) t->CarutineControle(std::to_string(myItams.id), myItams._clip);
}

void Slot::SlotShow() {
    if (Image* image = getComponent<Image>()) image->sprite = myItams.icon;
}

void Slot::hideActionButton() {
    if (SceneObject* b = ImageDeistvie.get()) b->setActive(false);
}

// Record 0 is the empty item. The inventory loads it at this slot's index, redraws, closes and
// sorts last; a slot with no inventory just empties itself.
void Slot::consume() {
    Inventar* inv = _inventar.get();
    if (!inv) {
        myItams = gloam::_items{};
        SlotShow();
        return;
    }
    inv->SlotLoadItems(inv->slotIndex(*this), 0);
    inv->LoadShowSlot();
    inv->ClosedInventar();
    inv->SlotSort();
}

namespace {
const bool registered = reflect<Slot>("Slot", [](TypeBuilder<Slot>& t) {
    t.field("PlayerRay", &Slot::PlayerRay)
        .field("_inventar", &Slot::_inventar)
        .field("ImageDeistvie", &Slot::ImageDeistvie)
        .field("_idText", &Slot::_idText)
        .op("Deistvie", &Slot::Deistvie)
        .op("SlotShow", &Slot::SlotShow);
});
} // namespace

} // namespace gloam
