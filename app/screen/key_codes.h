#pragma once
// Keyboard keys by their USB HID usage (keyboard page), the code a keyboard sends for the key's
// place whatever the layout: W A S D stay where they are under any layout, a Russian one included.
// Window libraries number their physical keys the same way.

#include <span>

#include "platform/input/input.h"

namespace gloam::app {

struct KeyUsage {
    int usage;
    Key key;
};

// Every key of the game's keyboard but the mouse buttons, once each.
std::span<const KeyUsage> keyUsages();
// Key::None for a key the game does not know.
Key keyForUsage(int usage);

} // namespace gloam::app
