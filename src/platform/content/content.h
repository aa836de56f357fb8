#pragma once
// The content service the engine owns (engine().content()): where content files come from, the
// asset catalogue, the texts and the build list, read once when the program starts. Scenes point
// into the catalogue, so it lives as long as the engine.

#include "platform/content/asset_catalogue.h"
#include "platform/content/build_list.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/content/localization.h"

#include <filesystem>
#include <memory>

namespace gloam {

class Content {
  public:
    // No files, no assets, no texts, no scenes.
    Content() = default;

    // assets.json, localization/ and build.json of a content directory (or of files laid over
    // one). What cannot be read is reported; the rest is kept.
    static std::unique_ptr<Content> load(const std::filesystem::path& dir, ContentErrors& errors);
    static std::unique_ptr<Content> load(ContentFiles files, ContentErrors& errors);

    // Scene and prefab files are read from here when they load; they are not cached.
    const ContentFiles& files() const { return files_; }
    const AssetCatalogue& assets() const { return assets_; }
    const BuildList& buildList() const { return buildList_; }
    Localization& localization() { return localization_; }
    const Localization& localization() const { return localization_; }

  private:
    ContentFiles files_;
    AssetCatalogue assets_;
    BuildList buildList_;
    Localization localization_;
};

} // namespace gloam
