#pragma once
// The level's inventory: the item catalogue and the four slot objects.

#include <cstdint>
#include <vector>

#include "inventory/item_record.h"
#include "platform/core/component.h"

namespace gloam {

class Slot;

class Inventar : public Component {
  public:
    std::vector<gloam::_items> _items; // the catalogue, indexed by id
    std::vector<ObjectRef> slot;       // the slot objects 0 to 3, each with a Slot

    // Puts catalogue record x into slot i. An id outside the catalogue leaves the slot empty.
    void SlotLoadItems(std::int32_t i, std::int32_t x);

    // Is x an id of the catalogue (0 always is: the empty item)?
    bool inCatalogue(std::int32_t x) const;
    Slot* slotAt(std::int32_t i) const;
};

} // namespace gloam
