/*
 * Keeps one process-wide table from name to probe: registration fills it, lookup and listing read
 * it, swapping edits it. It is built on first use, so static initialisers elsewhere can register
 * in any order. Its ordered keys are what makes the name list come out sorted.
 */
#include "platform/core/state_probes.h"

#include <map>

#include "platform/core/log.h"

namespace gloam {

namespace {
std::map<std::string, StateProbe, std::less<>>& probes() {
    static std::map<std::string, StateProbe, std::less<>> table;
    return table;
}
} // namespace

bool registerStateProbe(std::string name, StateProbe probe) {
    if (!probe) return false;
    auto [it, added] = probes().try_emplace(std::move(name), std::move(probe));
    if (!added) logWarn("state probe \"", it->first, "\" is registered twice; the first one stays");
    return added;
}

const StateProbe* findStateProbe(std::string_view name) {
    const auto it = probes().find(name);
    return it == probes().end() ? nullptr : &it->second;
}

std::vector<std::string> stateProbeNames() {
    std::vector<std::string> names;
    names.reserve(probes().size());
    for (const auto& [name, probe] : probes())
        names.push_back(name);
    return names;
}

StateProbe swapStateProbe(const std::string& name, StateProbe probe) {
    StateProbe previous;
    if (const auto it = probes().find(name); it != probes().end()) {
        previous = std::move(it->second);
        // The erase must come before the emplace below, which would otherwise keep the old entry.
        // It also ends the life of any pointer findStateProbe gave out for this name.
        probes().erase(it);
    }
    if (probe) probes().emplace(name, std::move(probe));
    return previous;
}

} // namespace gloam
