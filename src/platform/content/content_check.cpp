/*
 * Walks the loaded content and reports what does not fit together, without creating any scene
 * object. checkContent drives it: it loads the catalogue first, since later checks look names up
 * there, then goes over behaviours, texts, the build list, scenes and prefabs. Field values pass
 * through forEachString, which hands each nested string to a visitor that classifies it as plain
 * text, an object reference or an asset reference. Problems found in a field go into the shared
 * ContentErrors with the file and path of the value itself.
 */
#include "platform/content/content_check.h"

#include "platform/animation/state_behaviour.h"
#include "platform/content/build_list.h"
#include "platform/content/content_ref.h"
#include "platform/content/localization_table.h"
#include "platform/content/scene_file.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {
namespace {

// Calls `visit(text, path)` for each string inside `value`.
template <class Visit> void forEachString(const ContentValue& value, const std::string& path, Visit& visit) {
    // The path grows with the descent: the string "b" in {"x": ["a", "b"]} at $.f is visited with
    // $.f.x[1]. Keys, numbers, booleans and nulls are not visited.
    if (value.isString()) {
        visit(value.asString(), path);
    } else if (value.isArray()) {
        const auto& a = value.asArray();
        for (std::size_t i = 0; i < a.size(); ++i)
            forEachString(a[i], jsonPathIndex(path, i), visit);
    } else if (value.isObject()) {
        for (const ContentMember& m : value.asObject())
            forEachString(m.value, jsonPathKey(path, m.key), visit);
    }
}

// Does nothing for references of other kinds, so visitors can pass whatever classifyRef returned.
void checkAssetRef(const ContentRef& ref, const AssetCatalogue& assets, const std::string& file,
                   const std::string& path, ContentErrors& errors) {
    if (ref.kind == ContentRef::Kind::Asset && !assets.has(ref.asset, ref.target))
        errors.add(file, path,
                   cat("no ", assetKindName(ref.asset), " \"", ref.target, "\" in ", assets.file()));
}

void checkAssetFiles(const AssetCatalogue& assets, const ContentFiles& files, ContentErrors& errors) {
    for (const AudioClipDesc& c : assets.clips()) {
        // An entry with no file name is passed over here. The error is placed at the entry's
        // "file" member in the catalogue, not at the missing file.
        if (!c.file.empty() && !files.exists(c.file))
            errors.add(assets.file(), jsonPathKey(c.path, "file"), cat(c.file, " not found"));
    }
    for (const SpriteDesc& s : assets.sprites()) {
        if (!s.file.empty() && !files.exists(s.file))
            errors.add(assets.file(), jsonPathKey(s.path, "file"), cat(s.file, " not found"));
    }
}

// Joins the registered names as "A, B", or gives "none" so that the message does not end in an
// empty list.
std::string knownBehaviours() {
    std::string known;
    for (const std::string& name : stateBehaviours::names()) known += (known.empty() ? "" : ", ") + name;
    return known.empty() ? "none" : known;
}

void checkBehaviours(const AssetCatalogue& assets, ContentErrors& errors) {
    for (const ControllerDesc& c : assets.controllers()) {
        for (const ControllerStateDesc& s : c.states) {
            for (const ComponentDesc& b : s.behaviours) {
                if (!stateBehaviours::exists(b.type))
                    errors.add(assets.file(), jsonPathKey(b.path, "type"),
                               cat("no state behaviour type \"", b.type, "\" (known: ", knownBehaviours(), ")"));
                for (const FieldDesc& f : b.fields) {
                    auto visit = [&](const std::string& text, const std::string& path) {
                        const ContentRef ref = classifyRef(text);
                        if (ref.kind == ContentRef::Kind::Invalid) errors.add(f.file, path, ref.error);
                        // A controller lives in the asset catalogue, outside any scene, so an
                        // object reference has nothing to resolve against.
                        if (ref.kind == ContentRef::Kind::Object)
                            errors.add(f.file, path, "a controller's behaviours cannot name scene objects");
                        checkAssetRef(ref, assets, f.file, path, errors);
                    };
                    forEachString(f.value, f.path, visit);
                }
            }
        }
    }
}

// Lists that components read at fixed places must be long enough.
void checkListLengths(const SceneDesc& scene, ContentErrors& errors) {
    for (const ObjectDesc& object : scene.objects) {
        for (const ComponentDesc& component : object.components) {
            const TypeInfo* type = reflection::find(component.type);
            if (!type) continue; // reported as an unknown type elsewhere
            for (const FieldDesc& field : component.fields) {
                const FieldInfo* info = type->field(field.name);
                // Skips fields the type does not have and values that are not lists. With a
                // minimum of 3, a list of 3 passes and a list of 2 is reported.
                if (!info || !field.value.isArray() || field.value.size() >= info->minEntries) continue;
                errors.add(field.file, field.path,
                           cat("expected at least ", info->minEntries, " entries, got ", field.value.size()));
            }
        }
    }
}

} // namespace

void checkSceneReferences(const SceneDesc& scene, const AssetCatalogue* assets, ContentErrors& errors) {
    for (const ObjectDesc& object : scene.objects) {
        for (const ComponentDesc& component : object.components) {
            for (const FieldDesc& field : component.fields) {
                auto visit = [&](const std::string& text, const std::string& path) {
                    const ContentRef ref = classifyRef(text);
                    switch (ref.kind) {
                    case ContentRef::Kind::Text:
                        break;
                    case ContentRef::Kind::Invalid:
                        errors.add(field.file, path, ref.error);
                        break;
                    case ContentRef::Kind::Object: {
                        // The field's scope picks which objects the name is looked up among, so a
                        // value from a prefab and one from the scene can resolve differently.
                        const ResolvedRef r = resolveObjectRef(scene, ref, field.scope);
                        if (!r.ok()) errors.add(field.file, path, r.error);
                        break;
                    }
                    case ContentRef::Kind::Asset:
                        if (assets) checkAssetRef(ref, *assets, field.file, path, errors);
                        break;
                    }
                };
                forEachString(field.value, field.path, visit);
            }
        }
    }
}

void checkContent(const ContentFiles& files, ContentErrors& errors) {
    const AssetCatalogue assets = AssetCatalogue::load(files, errors);
    checkAssetFiles(assets, files, errors);
    checkBehaviours(assets, errors);

    const LocalizationTable strings = LocalizationTable::load(files, errors);
    for (ContentError& e : strings.missing())
        errors.add(std::move(e));

    const BuildList build = BuildList::load(files, errors);
    for (ContentError& e : build.missingScenes(files))
        errors.add(std::move(e));

    for (const std::string& file : files.list("scenes", ".json")) {
        // Stops between files once the error limit is reached, since later errors would be dropped
        // anyway.
        if (errors.full()) return;
        // list() returned only names with this prefix and suffix, so both cuts fit:
        // "scenes/caves/one.json" becomes "caves/one", the name loadScene takes.
        std::string name = file.substr(std::string_view("scenes/").size());
        name.resize(name.size() - std::string_view(".json").size());
        const SceneDesc scene = loadScene(files, name, errors);
        checkSceneReferences(scene, &assets, errors);
        checkListLengths(scene, errors);
    }
    // Prefabs are also checked on their own, which covers those no scene uses. An error already
    // met through a scene is kept once if it prints the same.
    for (const std::string& file : files.list("prefabs", ".json")) {
        if (errors.full()) return;
        const SceneDesc prefab = loadPrefab(files, file, errors);
        checkSceneReferences(prefab, &assets, errors);
        checkListLengths(prefab, errors);
    }
}

} // namespace gloam
