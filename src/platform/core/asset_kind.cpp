/*
 * Maps each asset kind to its prefix and message name through one table, which two lookups read by
 * index and the reverse lookup scans.
 */
#include "platform/core/asset_kind.h"

#include <array>
#include <utility>

namespace gloam {
namespace {

struct KindNames {
    AssetKind kind;
    std::string_view prefix;
    std::string_view name;
};

// Rows must stand in the order of AssetKind, since the enum value is the index: Mesh is 4 and
// reads the fifth row.
constexpr std::array<KindNames, 6> kKinds{{
    {AssetKind::AudioClip, "clip", "audio clip"},
    {AssetKind::Material, "material", "material"},
    {AssetKind::Sprite, "sprite", "sprite"},
    {AssetKind::Controller, "controller", "controller"},
    {AssetKind::Mesh, "mesh", "mesh"},
    {AssetKind::Animation, "anim", "animation clip"},
}};

} // namespace

std::string_view assetPrefix(AssetKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].prefix;
}

std::string_view assetKindName(AssetKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].name;
}

std::optional<AssetKind> assetKindFromPrefix(std::string_view prefix) {
    for (const KindNames& k : kKinds) {
        if (k.prefix == prefix) return k.kind;
    }
    return std::nullopt;
}

} // namespace gloam
