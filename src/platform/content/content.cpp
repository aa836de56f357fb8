/*
 * Runs the asset, text and build list loaders over one set of files and gathers the results into a
 * Content.
 */
#include "platform/content/content.h"

namespace gloam {

std::unique_ptr<Content> Content::load(const std::filesystem::path& dir, ContentErrors& errors) {
    return load(ContentFiles(dir), errors);
}

std::unique_ptr<Content> Content::load(ContentFiles files, ContentErrors& errors) {
    auto content = std::make_unique<Content>();
    content->assets_ = AssetCatalogue::load(files, errors);
    content->localization_ = Localization(LocalizationTable::load(files, errors));
    content->buildList_ = BuildList::load(files, errors);
    // Moved last: the loaders above still read from `files`.
    content->files_ = std::move(files);
    return content;
}

} // namespace gloam
