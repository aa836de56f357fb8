/*
 * Lookups over the flat object list of a scene, by id or by a path of names. Objects are handled
 * as indices, with -1 for no match, and an index or scope out of range also gives -1 instead of
 * being read. Paths are walked one level at a time through the children lists, starting from the
 * top level, a prefab's root or a given object.
 */
#include "platform/content/scene_desc.h"

#include <algorithm>

namespace gloam {
namespace {

// The first of `candidates` named `name`, or -1.
int firstNamed(const SceneDesc& scene, const std::vector<int>& candidates, std::string_view name) {
    for (int i : candidates) {
        if (scene.objects[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

// Follows `path` from a list of candidates for its first name.
int follow(const SceneDesc& scene, const std::vector<int>& start, std::string_view path) {
    const std::vector<int>* level = &start;
    int found = -1;
    std::size_t begin = 0;
    // In "Player/Camera" (13 characters) the first step ends at 6 and the next begins at 7; it
    // ends at 13, which sets begin to 14 and stops the loop. With <= a trailing slash leaves one
    // more, empty name, so "Player/" gives -1.
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view name = path.substr(begin, end - begin);
        if (name.empty()) return -1;
        // There is no going back: if two siblings are named "Door" and only the second has a
        // "Knob", "Door/Knob" gives -1.
        found = firstNamed(scene, *level, name);
        if (found < 0) return -1;
        level = &scene.objects[static_cast<std::size_t>(found)].children;
        begin = end + 1;
    }
    return found;
}

} // namespace

const ComponentDesc* ObjectDesc::component(std::string_view type) const {
    for (const ComponentDesc& c : components) {
        if (c.type == type) return &c;
    }
    return nullptr;
}

int SceneDesc::findId(std::string_view id, int scope) const {
    if (scope < 0 || scope >= static_cast<int>(scopes.size())) return -1;
    const auto& ids = scopes[static_cast<std::size_t>(scope)].ids;
    auto it = ids.find(id);
    return it == ids.end() ? -1 : it->second;
}

int SceneDesc::findPath(std::string_view path, int scope) const {
    if (scope < 0 || scope >= static_cast<int>(scopes.size()) || path.empty()) return -1;
    const int root = scopes[static_cast<std::size_t>(scope)].root;
    // A scope without a root object searches the top level. Otherwise the search starts below the
    // root, so the path must not name it.
    if (root < 0) return follow(*this, roots, path);
    return follow(*this, objects[static_cast<std::size_t>(root)].children, path);
}

int SceneDesc::findChild(int object, std::string_view path) const {
    if (object < 0 || object >= static_cast<int>(objects.size())) return -1;
    if (path.empty()) return object;
    return follow(*this, objects[static_cast<std::size_t>(object)].children, path);
}

std::string SceneDesc::pathOf(int object) const {
    std::string out;
    // Climbs from the object to the top, putting each name in front: "Head", then "Model/Head".
    while (object >= 0 && object < static_cast<int>(objects.size())) {
        const ObjectDesc& o = objects[static_cast<std::size_t>(object)];
        out = out.empty() ? o.name : o.name + "/" + out;
        object = o.parent;
    }
    return out;
}

} // namespace gloam
