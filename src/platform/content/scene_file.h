#pragma once
// Scene files (content/scenes/NAME.json) and prefabs (content/prefabs/NAME.json) read into
// SceneDesc, with every prefab instance expanded into its objects and its overrides applied.
// The shapes are described in content/README.md.

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/scene_desc.h"

#include <string>
#include <string_view>

namespace gloam {

// Scene "level1" from scenes/level1.json. What cannot be read is reported; the description
// holds what could be read (so that `gloam check` can go on), which a loader must not use
// once an error has been reported.
SceneDesc loadScene(const ContentFiles& files, std::string_view name, ContentErrors& errors);
// A scene from text (a test's inline snippet), its prefabs read from `files`.
SceneDesc parseScene(const ContentFiles& files, std::string_view text, std::string_view file,
                     ContentErrors& errors);
SceneDesc sceneFromValue(const ContentFiles& files, const ContentValue& value, std::string_view file,
                         ContentErrors& errors);
// A prefab alone ("prefabs/zombie"): a description whose one top-level object is an instance of
// it, for making copies at run time and for checking a prefab no scene uses yet.
SceneDesc loadPrefab(const ContentFiles& files, std::string_view prefab, ContentErrors& errors);

// "prefabs/zombie" -> "prefabs/zombie.json" (a name already ending in .json stays).
std::string prefabFile(std::string_view prefab);

} // namespace gloam
