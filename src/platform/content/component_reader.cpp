/*
 * Takes "type" and "enabled" out of a component object by name, then copies its other members
 * unconverted and in order, each with its own file, path and the caller's scope.
 */
#include "platform/content/component_reader.h"

namespace gloam {

std::optional<ComponentDesc> readComponent(ContentReader& r, int scope) {
    if (!r.expectObject()) return std::nullopt;
    ComponentDesc c;
    if (!r.requireName("type", c.type)) return std::nullopt;
    r.read("enabled", c.enabled);
    c.file = r.file();
    c.path = r.path();
    for (auto& [key, m] : r.members()) {
        if (key == "type" || key == "enabled") continue;
        c.fields.push_back(FieldDesc{key, m.value(), m.file(), m.path(), scope});
    }
    return c;
}

} // namespace gloam
