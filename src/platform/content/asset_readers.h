#pragma once
// Readers of the entries of assets.json, one per kind; used by AssetCatalogue.

#include "platform/content/asset_catalogue.h"
#include "platform/content/content_reader.h"

#include <functional>
#include <string_view>

namespace gloam {

// Each reports what is wrong and gives what it could read; an entry without a name is left out
// by the catalogue.
AudioClipDesc readAudioClip(ContentReader& r);
MaterialDesc readMaterial(ContentReader& r);
SpriteDesc readSprite(ContentReader& r);
MeshDesc readMesh(ContentReader& r);
AnimationClipDesc readAnimationClip(ContentReader& r);
// `clipExists` tells whether a state's clip names an animation clip.
ControllerDesc readController(ContentReader& r, const std::function<bool(std::string_view)>& clipExists);

// A file named by an asset: inside the content directory, ending with one of `suffixes`.
bool readAssetFile(ContentReader& r, std::string_view key, std::initializer_list<std::string_view> suffixes,
                   std::string& out);

} // namespace gloam
