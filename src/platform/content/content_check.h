#pragma once
// The checks of content that need no live objects: every file parses, every prefab expands,
// every object reference resolves and every asset named exists. `gloam check` runs these and
// then the binder's (component types, field names and types).

#include "platform/content/asset_catalogue.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/scene_desc.h"

namespace gloam {

// Each reference in the scene's field values that names nothing, reported at the value's file
// and path. Asset names are checked when `assets` is given.
void checkSceneReferences(const SceneDesc& scene, const AssetCatalogue* assets, ContentErrors& errors);

// assets.json (and the files it names), localization (terms missing a language), build.json
// (scenes missing), every scene in scenes/ and every prefab in prefabs/.
void checkContent(const ContentFiles& files, ContentErrors& errors);

} // namespace gloam
