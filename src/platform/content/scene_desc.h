#pragma once
// A scene file read and its prefabs expanded: plain descriptions of objects, ready for the
// binder to build live objects from. Objects are flat, in pre-order: a parent comes before its
// children, and siblings keep their authored order.
//
// Scopes. Object references ("@door1", "@Player/Camera") mean what the file that wrote them
// means: the scene file resolves ids and paths among the scene's objects (scope 0); a prefab
// file resolves them inside its own instance (one scope per instance), so two zombies made from
// one prefab each find their own "Model". A value an instance's override writes belongs to the
// file that wrote the override.

#include "platform/content/component_desc.h"
#include "platform/core/math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct ObjectDesc {
    std::string name;
    std::string id; // as given where the object was placed; empty if none
    std::string tag = "Untagged";
    int layer = 0; // 0 to 31
    bool active = true;
    Vec3 position; // local
    Vec3 rotation; // local Euler angles, degrees
    Vec3 scale = Vec3::one();
    std::vector<ComponentDesc> components; // in authored order; overrides edit them in place

    int parent = -1;           // index into SceneDesc::objects; -1 at the scene's top level
    std::vector<int> children; // indices, in authored order
    int scope = 0;             // the scope of the file that placed it
    std::string prefab;        // "prefabs/zombie" for a prefab instance's root, else empty
    std::string file;          // where it was placed (for an instance root: the placing file)
    std::string path;

    // The first component of that type, or null.
    const ComponentDesc* component(std::string_view type) const;
};

struct SceneScope {
    std::string file;                            // the scene file, or the prefab file of this instance
    int root = -1;                               // the instance's root object; -1 for the scene's own scope
    int parent = -1;                             // the scope that placed the instance
    std::map<std::string, int, std::less<>> ids; // id -> object index
};

struct SceneDesc {
    std::string name; // "level1"
    std::string file; // "scenes/level1.json"
    std::vector<ObjectDesc> objects;
    std::vector<int> roots;         // the top-level objects, in order
    std::vector<SceneScope> scopes; // [0] is the scene file's own

    // -1 when nothing matches.
    int findId(std::string_view id, int scope = 0) const;
    // A path of names, "Player/Camera": from the scene's top level in scope 0, from the
    // instance's root (not naming it) in a prefab's scope. Each step takes the first object
    // of that name.
    int findPath(std::string_view path, int scope = 0) const;
    // The child of `object` at a path of names below it; `object` itself for "".
    int findChild(int object, std::string_view path) const;
    // "Model/Head" style path of an object from the top level, for messages.
    std::string pathOf(int object) const;
};

} // namespace gloam
