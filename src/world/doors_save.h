#pragma once
// A door of level 2 that records, once opened, that it is open; the flag is saved at the next
// checkpoint.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class DoorsSave : public Component {
  public:
    std::int32_t DoorNumber = 0;

    void DoorOpen();
    // Sets the flag of door n; a number that is no door does nothing.
    void DoorsOpen(std::int32_t n);
};

} // namespace gloam
