#pragma once
// References written as strings in field values:
//   "@door1"            the object with id "door1" (or, failing that, a top-level object of that name)
//   "@Player/Camera"    the object at that path of names
//   "@door1#DoorsSave"  a component of that object, by type
//   "clip:footstep", "material:rust", "sprite:key", "controller:chase_music", "mesh:crate",
//   "anim:door_open"    assets of the catalogue
//   "@@text"            the plain text "@text"
// Any other string is plain text.

#include "platform/core/asset_kind.h"
#include "platform/content/scene_desc.h"

#include <string>
#include <string_view>

namespace gloam {

struct ContentRef {
    enum class Kind { Text, Object, Asset, Invalid };

    Kind kind = Kind::Text;
    // Object: the id or the path; Asset: the asset's name; Text: the text (with "@@" read as "@").
    std::string target;
    bool byPath = false;   // Object: `target` is a path of names ("a/b")
    std::string component; // Object: the component type after '#'; empty for the object itself
    AssetKind asset = AssetKind::AudioClip;
    std::string error; // Invalid: what is wrong
};

ContentRef classifyRef(std::string_view text);

struct ResolvedRef {
    int object = -1;    // index into SceneDesc::objects
    int component = -1; // index into that object's components; -1 for the object itself
    std::string error;  // why nothing was found: "no object with id \"door9\""
    bool ok() const { return error.empty(); }
};

// Resolves an object reference as the file of `scope` means it (see SceneDesc).
ResolvedRef resolveObjectRef(const SceneDesc& scene, const ContentRef& ref, int scope);

} // namespace gloam
