#pragma once
// One of the four inventory slots: the catalogue record it holds.

#include "inventory/item_record.h"
#include "platform/core/component.h"

namespace gloam {

class Slot : public Component {
  public:
    // A copy of the catalogue record in the slot; a new slot holds the empty item.
    gloam::_items myItams;
};

} // namespace gloam
