#pragma once
// Puts the clown right behind the player and lets it loose: it starts following at once.

#include "platform/core/component.h"

namespace gloam {

class ClownChasing : public Component {
  public:
    ObjectRef Clown;      // the clown to place
    ObjectRef PlayerBack; // a point behind the player that moves with him

    // Bound to an event of the level.
    void ClownActive();
};

} // namespace gloam
