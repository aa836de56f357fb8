#pragma once
// A component as authored: its type and its fields, each field's value kept as written for the
// binder, which sets it through the type's reflected field of that name. Also the shape of an
// animation state's behaviours.

#include "platform/content/content_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct FieldDesc {
    std::string name;
    ContentValue value;
    std::string file; // where the value was written (a prefab, or the scene that overrides it)
    std::string path; // its JSON path there: "$.objects[3].components[0].speed"
    int scope = 0;    // the scene scope its object references resolve in (SceneDesc::scopes)
};

struct ComponentDesc {
    std::string type;
    bool enabled = true;
    std::vector<FieldDesc> fields; // in authored order
    std::string file;
    std::string path;

    const FieldDesc* field(std::string_view name) const {
        for (const FieldDesc& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }
};

} // namespace gloam
