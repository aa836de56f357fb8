/*
 * Builds each scene and prefab into a temporary scene to collect the errors that binding finds,
 * then checks that the localization terms they name have texts. Both steps write to the caller's
 * error list, and the counts returned tell how many files of each sort were gone through.
 */
#include "platform/content/binding_check.h"

#include "platform/content/localization_table.h"
#include "platform/content/scene_binder.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

#include <string_view>

namespace gloam {

namespace {

// Every term a field of a term kind names must have a text: a missing one would show the
// player the bare term.
void checkTerms(const SceneDesc& desc, const LocalizationTable& texts, ContentErrors& errors) {
    // Empty strings count as no term, and values that aren't strings are passed over.
    auto lookUp = [&](const ContentValue& v, const std::string& file, const std::string& path) {
        if (v.isString() && !v.asString().empty() && !texts.hasTerm(v.asString()))
            errors.add(file, path, cat("unknown term \"", v.asString(), "\" (no text for it in localization/)"));
    };
    for (const ObjectDesc& object : desc.objects)
        for (const ComponentDesc& component : object.components) {
            const TypeInfo* type = reflection::find(component.type);
            if (!type) continue; // reported by the binder
            for (const FieldDesc& f : component.fields) {
                const FieldInfo* info = type->field(f.name);
                if (!info || !info->term) continue;
                if (!f.value.isArray()) {
                    lookUp(f.value, f.file, f.path);
                    continue;
                }
                // Each element is looked up under its own indexed path, so an error points at the
                // one bad term in a list.
                for (std::size_t i = 0; i < f.value.size(); ++i)
                    lookUp(f.value.asArray()[i], f.file, jsonPathIndex(f.path, i));
            }
        }
}

} // namespace

BindingCheckCounts checkBindings(const ContentFiles& files, const AssetCatalogue& assets,
                                 ContentErrors& errors) {
    BindingCheckCounts counts;
    Engine engine; // a throwaway: its scenes never become current
    ContentErrors textErrors; // the texts' own problems are checkContent's to report
    const LocalizationTable texts = LocalizationTable::load(files, textErrors);
    auto bind = [&](const SceneDesc& desc) {
        // Lives for one call, so objects bound from one file are gone before the next is bound.
        Scene scene(engine, desc.name);
        bindScene(desc, scene, assets, errors);
        checkTerms(desc, texts, errors);
    };
    constexpr std::string_view kFolder = "scenes/", kExt = ".json";
    for (const std::string& file : files.list("scenes", ".json")) {
        // Once the error list is full the remaining files are skipped, so the counts can be lower
        // than the number of files.
        if (errors.full()) break;
        // loadScene takes the bare name: "scenes/level1.json" has 18 characters, and 18 - 7 - 5
        // leaves the 6 of "level1". Prefabs are loaded by the listed path as it is.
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
