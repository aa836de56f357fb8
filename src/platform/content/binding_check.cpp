#include "platform/content/binding_check.h"

#include "platform/content/scene_binder.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <string_view>

namespace gloam {

BindingCheckCounts checkBindings(const ContentFiles& files, const AssetCatalogue& assets,
                                 ContentErrors& errors) {
    BindingCheckCounts counts;
    Engine engine; // a throwaway: its scenes never become current
    auto bind = [&](const SceneDesc& desc) {
        Scene scene(engine, desc.name);
        bindScene(desc, scene, assets, errors);
    };
    constexpr std::string_view kFolder = "scenes/", kExt = ".json";
    for (const std::string& file : files.list("scenes", ".json")) {
        if (errors.full()) break;
        const std::string name = file.substr(kFolder.size(), file.size() - kFolder.size() - kExt.size());
        bind(loadScene(files, name, errors));
        ++counts.scenes;
    }
    for (const std::string& file : files.list("prefabs", ".json")) {
        if (errors.full()) break;
        bind(loadPrefab(files, file, errors));
        ++counts.prefabs;
    }
    return counts;
}

} // namespace gloam
