#pragma once
// content/assets.json: the audio clips, materials, sprites, meshes, animation clips and state
// controllers that scenes name ("clip:footstep", "controller:chase_music").

#include "platform/content/animation_desc.h"
#include "platform/core/asset_kind.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/named_table.h"
#include "platform/core/math.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct AudioClipDesc {
    static constexpr AssetKind kAssetKind = AssetKind::AudioClip;
    std::string name;
    float length = 0; // seconds
    std::string file; // a WAV file relative to the content directory; empty for a silent clip
    std::string path; // where it is written in assets.json
};

struct MaterialDesc {
    static constexpr AssetKind kAssetKind = AssetKind::Material;
    std::string name;
    Color color = Color::white();
    std::optional<int> renderQueue;
    std::string path;
};

struct SpriteDesc {
    static constexpr AssetKind kAssetKind = AssetKind::Sprite;
    std::string name;
    std::string file; // an image relative to the content directory; empty for a plain colour
    Color color = Color::white();
    std::string path;
};

enum class MeshShape { Box, Sphere, Capsule, Plane, Cylinder, Triangles };

struct MeshDesc {
    static constexpr AssetKind kAssetKind = AssetKind::Mesh;
    std::string name;
    MeshShape shape = MeshShape::Box;
    // Primitives: the bounding box. A sphere's diameter is x; a capsule's and a cylinder's
    // diameter is x and height y; a plane lies in x and z.
    Vec3 size = Vec3::one();
    // MeshShape::Triangles: corners, and three corner indices per triangle.
    std::vector<Vec3> vertices;
    std::vector<std::array<int, 3>> triangles;
    std::string path;
};

class AssetCatalogue {
  public:
    static constexpr std::string_view kFile = "assets.json";

    static AssetCatalogue load(const ContentFiles& files, ContentErrors& errors);
    static AssetCatalogue parse(std::string_view text, std::string_view file, ContentErrors& errors);
    static AssetCatalogue fromValue(const ContentValue& value, std::string_view file, ContentErrors& errors);

    const AudioClipDesc* clip(std::string_view name) const { return clips_.find(name); }
    const MaterialDesc* material(std::string_view name) const { return materials_.find(name); }
    const SpriteDesc* sprite(std::string_view name) const { return sprites_.find(name); }
    const MeshDesc* mesh(std::string_view name) const { return meshes_.find(name); }
    const AnimationClipDesc* animation(std::string_view name) const { return animations_.find(name); }
    const ControllerDesc* controller(std::string_view name) const { return controllers_.find(name); }
    bool has(AssetKind kind, std::string_view name) const;

    const std::vector<AudioClipDesc>& clips() const { return clips_.all(); }
    const std::vector<MaterialDesc>& materials() const { return materials_.all(); }
    const std::vector<SpriteDesc>& sprites() const { return sprites_.all(); }
    const std::vector<MeshDesc>& meshes() const { return meshes_.all(); }
    const std::vector<AnimationClipDesc>& animations() const { return animations_.all(); }
    const std::vector<ControllerDesc>& controllers() const { return controllers_.all(); }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    NamedTable<AudioClipDesc> clips_;
    NamedTable<MaterialDesc> materials_;
    NamedTable<SpriteDesc> sprites_;
    NamedTable<MeshDesc> meshes_;
    NamedTable<AnimationClipDesc> animations_;
    NamedTable<ControllerDesc> controllers_;
};

} // namespace gloam
