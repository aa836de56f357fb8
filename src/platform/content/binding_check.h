#pragma once
// The checks of content that need the live types: every scene of scenes/ and every prefab of
// prefabs/ is built, collecting every problem, into a scene that never starts (so no
// component runs): unknown component types and fields, values of the wrong type, references
// that name nothing or the wrong kind of component, assets that are not in the catalogue,
// operations a notification calls that its target does not have, localization terms that have
// no text.

#include "platform/content/asset_catalogue.h"
#include "platform/content/content_error.h"
#include "platform/content/content_files.h"

namespace gloam {

struct BindingCheckCounts {
    int scenes = 0;
    int prefabs = 0;
};

BindingCheckCounts checkBindings(const ContentFiles& files, const AssetCatalogue& assets,
                                 ContentErrors& errors);

} // namespace gloam
