#pragma once
// The kinds of asset a field can name, and the prefix that names each: "clip:footstep".

#include <optional>
#include <string_view>

namespace gloam {

enum class AssetKind { AudioClip, Material, Sprite, Controller, Mesh, Animation };

// "clip", "material", "sprite", "controller", "mesh", "anim".
std::string_view assetPrefix(AssetKind kind);
// "audio clip", "material", ... for messages.
std::string_view assetKindName(AssetKind kind);
std::optional<AssetKind> assetKindFromPrefix(std::string_view prefix);

} // namespace gloam
