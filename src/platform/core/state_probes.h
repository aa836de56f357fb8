#pragma once
// Named views of the game's state that scripted runs and tests read by name: the world's flags,
// whether the player is dead. Gameplay registers each one next to the state it shows, as it
// registers a static reset:
//
//   const bool probed = registerStateProbe("SaveItems.key1", [](Engine&) { return Value(SaveItems::key1); });
//
// `gloam run`'s `expect flag NAME true` reads the probe NAME; `expect alive` and `expect dead`
// read kPlayerDeadProbe.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace gloam {

class Engine;

using StateProbe = std::function<Value(Engine&)>;

// True when the player has died and not yet been brought back (a bool probe).
inline constexpr std::string_view kPlayerDeadProbe = "player.dead";

// False, with a warning, when the name is taken: the first registration stays.
bool registerStateProbe(std::string name, StateProbe probe);
// Null when nothing is registered under the name.
const StateProbe* findStateProbe(std::string_view name);
// Every registered name, sorted.
std::vector<std::string> stateProbeNames();
// For tests: puts `probe` under the name in place of what is there (an empty one removes the
// name) and returns what was there, to be put back the same way.
StateProbe swapStateProbe(const std::string& name, StateProbe probe);

} // namespace gloam
