#pragma once
// One of the four inventory slots: the catalogue record it holds. Tapping it uses the item on
// what the player looks at, or says what the item is.

#include "inventory/item_record.h"
#include "platform/core/component.h"

namespace gloam {

class DialogText;
class Inventar;
class RayHero;

class Slot : public Component {
  public:
    // A copy of the catalogue record in the slot; a new slot holds the empty item.
    gloam::_items myItams;
    Ref<gloam::RayHero> PlayerRay;
    Ref<Inventar> _inventar;
    ObjectRef ImageDeistvie; // the action button
    Ref<gloam::DialogText> _idText;

    void onPointerClick(PointerEvent&) override; // runs tap()
    // The tap: the item's use when the ray's target takes this item, else the item's line.
    void tap();
    // Uses the item on the ray's target, by its id.
    void Deistvie();
    void SlotShow();

  private:
    void showLine();
    void consume();
    void hideActionButton();
};

} // namespace gloam
