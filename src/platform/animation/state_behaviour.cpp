/*
 * Keeps a name-to-factory table for state behaviours: registration fills it, and creation,
 * existence checks and listing read it.
 */
#include "platform/animation/state_behaviour.h"

#include <map>

#include "platform/core/log.h"

namespace gloam {

namespace {
// Built on first use, so a registration run while other globals are still being initialised finds
// a ready map.
std::map<std::string, StateBehaviourFactory, std::less<>>& registry() {
    static std::map<std::string, StateBehaviourFactory, std::less<>> r;
    return r;
}
} // namespace

namespace stateBehaviours {

bool add(std::string name, StateBehaviourFactory create) {
    // emplace leaves an existing entry alone, so the first registration of a name stays in force.
    auto [it, added] = registry().emplace(std::move(name), create);
    if (!added) logError("state behaviour ", it->first, " is registered twice");
    return added;
}

std::unique_ptr<StateBehaviour> create(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second();
}

bool exists(std::string_view name) {
    return registry().find(name) != registry().end();
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : registry())
        out.push_back(name);
    return out;
}

} // namespace stateBehaviours
} // namespace gloam
