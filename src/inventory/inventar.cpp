/*
 * Keeps the item catalogue and copies its records into the slots. The catalogue has to be built
 * before a slot is filled, which is why awake() starts with it. A pickup enters through
 * LoadDivaisInSlot(), which fills the first empty slot, raises the item's flag and posts the
 * notice. Id 0 means empty throughout, so a slot is emptied by writing the empty item into it. The
 * slot bar is shown by activating the slot objects, with OpenInventar kept in step.
 */
#include "inventory/inventar.h"

#include <algorithm>

#include "inventory/dialog_text.h"
#include "inventory/item_notices.h"
#include "inventory/slot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

// The longest list sets the size, and shorter ones leave defaults behind: with 17 names and 15
// icons, records 15 and 16 get a name but a null icon. A catalogue that already has records is
// left as it is.
void Inventar::buildCatalogue() {
    const std::size_t n = std::max({_itemsName.size(), _itemsNameID.size(), _itemsInfo.size(), _itemsIcon.size(),
                                    _itemsClip.size()});
    if (!_items.empty() || n == 0) return;
    _items.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        gloam::_items& r = _items[k];
        // The id is the position in the list, which is what lets the other methods use an id
        // directly as an index.
        r.id = static_cast<std::int32_t>(k);
        if (k < _itemsName.size()) r.name = _itemsName[k];
        if (k < _itemsNameID.size()) r.nameID = _itemsNameID[k];
        if (k < _itemsInfo.size()) r.info = _itemsInfo[k];
        if (k < _itemsIcon.size()) r.icon = _itemsIcon[k];
        if (k < _itemsClip.size()) r._clip = _itemsClip[k];
    }
}

void Inventar::awake() {
    buildCatalogue();
    // The slots are emptied only while the store has no "FirstSave" entry; otherwise this step
    // leaves them untouched.
    if (!engine().saveStore().has("FirstSave")) LoadInventary();
    _audioSourse = getComponent<AudioSource>();
    // Map is static and would otherwise carry an open map view over from an earlier inventory.
    Map = false;
    // The dialogue line is reached through the tagged object and its CanvasUI. If either is
    // missing, text is not set here, and OpenClosedInventar() then skips clearing the line.
    if (SceneObject* r = object().scene().findWithTag("INSTRUKTION")) {
        inst = r->getComponent<Instruktion>();
        if (Instruktion* i = inst.get())
            if (SceneObject* canvas = i->CanvasUI.get()) text = canvas->getComponentInChildren<DialogText>(true);
    }
}

// With 17 records, 16 passes and 17 fails. The sign is tested before the cast, because a negative
// number would turn into a huge index. Id 0 passes even with no catalogue, so emptying a slot
// gives no warning.
bool Inventar::inCatalogue(std::int32_t x) const {
    return x == 0 || (x > 0 && static_cast<std::size_t>(x) < _items.size());
}

// An index out of range, an empty reference and an object without a Slot all give null, so the
// loops over the slots can skip each case with one check.
Slot* Inventar::slotAt(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= slot.size()) return nullptr;
    SceneObject* o = slot[static_cast<std::size_t>(i)].get();
    return o ? o->getComponent<Slot>() : nullptr;
}

// The list stores objects, not Slot components, so the match is made on the object that owns the
// Slot.
std::int32_t Inventar::slotIndex(const Slot& s) const {
    for (std::size_t i = 0; i < slot.size(); ++i)
        if (slot[i].get() == &s.object()) return static_cast<std::int32_t>(i);
    return -1;
}

void Inventar::SlotLoadItems(std::int32_t i, std::int32_t x) {
    Slot* s = slotAt(i);
    if (!s) {
        logWarn("Inventar on ", object().name(), ": slot ", i,
                " is not set (expected a slot object with a Slot)");
        return;
    }
    // An unknown id is turned into 0 and the method carries on, so whatever the slot held before
    // is overwritten.
    if (!inCatalogue(x)) {
        logWarn("Inventar on ", object().name(), ": item ", x, " is not in the catalogue of ", _items.size(),
                " items; slot ", i, " left empty");
        x = 0;
    }
    if (static_cast<std::size_t>(x) < _items.size())
        s->myItams = _items[static_cast<std::size_t>(x)];
    else
        s->myItams = gloam::_items{}; // no catalogue at all: the empty item
    s->SlotShow();
}

// Slots without a usable Slot component are ignored, so an inventory with no usable slot counts as
// full. LoadDivaisInSlot() skips the same slots.
bool Inventar::full() const {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slot.size()); ++i)
        if (Slot* s = slotAt(i); s && s->myItams.id == 0) return false;
    return true;
}

bool Inventar::LoadDivaisInSlot(std::int32_t num) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slot.size()); ++i) {
        Slot* s = slotAt(i);
        if (s && s->myItams.id == 0) {
            // The slot must be loaded before the notice is posted, because the notice takes the
            // item's name from the slot.
            SlotLoadItems(i, num);
            Change_Status(num);
            item_notices::taken(*this, s->myItams);
            return true;
        }
    }
    return false;
}

// The numbers are catalogue ids, and so positions in the content lists: reordering those lists
// would raise the wrong flags. Ids without a case, such as 3 to 6 and 8, set nothing, and no flag
// is lowered here.
void Inventar::Change_Status(std::int32_t id) {
    switch (id) {
        case 1: SaveItems::Kanistra = true; break;
        case 2: SaveItems::key_scene1 = true; break;
        case 7: SaveItems::GayachniyKluck = true; break;
        case 9: SaveItems::ventel = true; break;
        case 10: SaveItems::armatura = true; break;
        case 11: SaveItems::key = true; break;
        case 12: SaveItems::pila = true; break;
        case 13: SaveItems::pig = true; break;
        case 14: SaveItems::maskAltar = true; break;
        case 15: SaveItems::MaskChurch = true; break;
        case 16: SaveItems::maskSkazachnik = true; break;
        default: break;
    }
}

// Nothing is read from a save: each slot gets item 0 and is redrawn.
void Inventar::LoadInventary() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slot.size()); ++i) SlotLoadItems(i, 0);
}

void Inventar::LoadShowSlot() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slot.size()); ++i)
        if (Slot* s = slotAt(i)) s->SlotShow();
}

// An item moves left by one slot at most. Ids 0, 5, 7, 0 become 5, 0, 7, 0 and then 5, 7, 0, 0,
// which closes a single gap. With two empty slots in front, 0, 0, 5, 0 becomes 0, 5, 0, 0, and a
// further call is needed to reach the front.
void Inventar::SlotSort() {
    const auto n = static_cast<std::int32_t>(slot.size());
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        Slot* here = slotAt(i);
        Slot* next = slotAt(i + 1);
        if (!here || !next || here->myItams.id != 0 || next->myItams.id == 0) continue;
        here->myItams = next->myItams;
        next->myItams = gloam::_items{};
        // Record 0 is preferred because content may give the empty item its own icon or text; the
        // default record serves when there is no catalogue.
        if (!_items.empty()) next->myItams = _items[0];
        here->SlotShow();
        next->SlotShow();
    }
}

void Inventar::showSlots(bool shown) {
    for (const ObjectRef& s : slot)
        if (SceneObject* o = s.get()) o->setActive(shown);
}

// Closing from here also clears the dialogue line, which ClosedInventar() does not do.
void Inventar::OpenClosedInventar() {
    oneShot(_clipOpenInventar);
    if (OpenInventar) {
        OpenInventar = false;
        showSlots(false);
        if (DialogText* t = text.get()) t->TextNull();
    } else {
        OpenInventar = true;
        showSlots(true);
    }
}

// Does not look at OpenInventar, so the sound plays even if the bar is already closed; callers
// that want silence test the flag first.
void Inventar::ClosedInventar() {
    oneShot(_clipOpenInventar);
    OpenInventar = false;
    showSlots(false);
}

void Inventar::oneShot(const AudioClipDesc* clip) {
    if (_audioSourse) _audioSourse->playOneShot(clip);
}

void Inventar::AudioLookItem() { oneShot(_clipTach); }
void Inventar::AudioVziat() { oneShot(_clipVziat); }
void Inventar::AudioPaper() { oneShot(_clipPaper); }
void Inventar::AudioClosedDoor() { oneShot(_clipDoorClosed); }
void Inventar::AudioRadio() { oneShot(_clickRadio); }
void Inventar::AudioSeif() { oneShot(_clickSeif); }

// The flag is set even without a MapObject, so the map state does not depend on the view being
// present.
void Inventar::OpenMap() {
    if (SceneObject* m = MapObject.get()) m->setActive(true);
    Map = true;
}

void Inventar::ClosedMap() {
    if (SceneObject* m = MapObject.get()) m->setActive(false);
    Map = false;
}

namespace {
const bool registered = reflect<Inventar>("Inventar", [](TypeBuilder<Inventar>& t) {
    t.field("slot", &Inventar::slot)
        .field("_itemsName", &Inventar::_itemsName)
        .term("_itemsNameID", &Inventar::_itemsNameID)
        .field("_itemsInfo", &Inventar::_itemsInfo)
        .field("_itemsIcon", &Inventar::_itemsIcon)
        .field("_itemsClip", &Inventar::_itemsClip)
        .field("OpenInventar", &Inventar::OpenInventar)
        .field("_clipOpenInventar", &Inventar::_clipOpenInventar)
        .field("_clipTach", &Inventar::_clipTach)
        .field("_clipVziat", &Inventar::_clipVziat)
        .field("_clipDoorClosed", &Inventar::_clipDoorClosed)
        .field("_clipPaper", &Inventar::_clipPaper)
        .field("_clickRadio", &Inventar::_clickRadio)
        .field("_clickSeif", &Inventar::_clickSeif)
        .field("MapObject", &Inventar::MapObject)
        .field("PanelOption", &Inventar::PanelOption)
        .field("ButtonInventar", &Inventar::ButtonInventar)
        .field("Joustic", &Inventar::Joustic)
        .field("ButtonMap", &Inventar::ButtonMap)
        .field("ButtonOption", &Inventar::ButtonOption)
        .field("ButtonDeistvie", &Inventar::ButtonDeistvie)
        .field("ButtonSprint1", &Inventar::ButtonSprint1)
        .op("OpenClosedInventar", &Inventar::OpenClosedInventar)
        .op("ClosedInventar", &Inventar::ClosedInventar)
        .op("OpenMap", &Inventar::OpenMap)
        .op("ClosedMap", &Inventar::ClosedMap)
        .op("KeyOption", &Inventar::KeyOption)
        .op("KeyContinue", &Inventar::KeyContinue)
        .op("KeyRastart", &Inventar::KeyRastart)
        .op("KeyMainMenu", &Inventar::KeyMainMenu)
        .op("DialogEnableUI", &Inventar::DialogEnableUI)
        .op("ButtonEndPuzzle", &Inventar::ButtonEndPuzzle)
        .op("KeyPaperPuzzle", &Inventar::KeyPaperPuzzle)
        .op("AudioLookItem", &Inventar::AudioLookItem)
        .op("AudioVziat", &Inventar::AudioVziat)
        .op("AudioPaper", &Inventar::AudioPaper)
        .op("AudioClosedDoor", &Inventar::AudioClosedDoor)
        .op("AudioRadio", &Inventar::AudioRadio)
        .op("AudioSeif", &Inventar::AudioSeif);
});
const bool staticsRegistered = registerStaticReset("Inventar", [] { Inventar::Map = false; });
} // namespace

} // namespace gloam
