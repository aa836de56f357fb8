/*
 * Turns the JSON catalogue into tables of named descriptions, one per asset kind, and answers
 * whether a name of a given kind exists. load and parse differ in where the text comes from; both
 * pass the parsed value to fromValue, which fills the tables list by list. Problems go to the
 * caller's ContentErrors, so a catalogue comes back even from bad input, perhaps partial or empty.
 */
#include "platform/content/asset_catalogue.h"

#include "platform/content/asset_readers.h"
#include "platform/content/json_parse.h"
#include "platform/core/log.h"

#include <map>

namespace gloam {
namespace {

// Reads the array `key` of the catalogue with `readOne`, adding each named entry to `table` and
// reporting a name used twice with where it was first used.
template <class T, class Read>
void readList(ContentReader& r, std::string_view key, std::string_view kind, NamedTable<T>& table,
              Read readOne) {
    auto list = r.member(key);
    if (!list) return;
    std::map<std::string, std::string, std::less<>> firstAt;
    for (ContentReader& e : list->elements()) {
        if (r.full()) return;
        T item = readOne(e);
        // Nothing could look up a nameless entry, so it enters neither the table nor the duplicate
        // check.
        if (item.name.empty()) continue;
        if (auto it = firstAt.find(item.name); it != firstAt.end()) {
            // The first use wins: if entries 0 and 2 are both "wall", entry 0 stays and the error
            // is put on the name of entry 2.
            if (auto name = e.member("name"))
                name->error(cat("duplicate ", kind, " \"", item.name, "\" (first at ", it->second, ')'));
            continue;
        }
        // Has to come before the move below, which may leave item.name empty.
        firstAt.emplace(item.name, e.path());
        table.add(std::move(item));
    }
}

} // namespace

AssetCatalogue AssetCatalogue::load(const ContentFiles& files, ContentErrors& errors) {
    if (auto value = readContentJson(files, kFile, errors)) return fromValue(*value, kFile, errors);
    AssetCatalogue empty;
    empty.file_ = std::string(kFile);
    return empty;
}

AssetCatalogue AssetCatalogue::parse(std::string_view text, std::string_view file, ContentErrors& errors) {
    if (auto value = parseJson(text, file, errors)) return fromValue(*value, file, errors);
    AssetCatalogue empty;
    empty.file_ = std::string(file);
    return empty;
}

AssetCatalogue AssetCatalogue::fromValue(const ContentValue& value, std::string_view file,
                                         ContentErrors& errors) {
    AssetCatalogue c;
    c.file_ = std::string(file);
    ContentReader r(value, file, "$", errors);
    if (!r.expectObject()) return c;
    readList(r, "audioClips", "audio clip", c.clips_, readAudioClip);
    readList(r, "materials", "material", c.materials_, readMaterial);
    readList(r, "sprites", "sprite", c.sprites_, readSprite);
    readList(r, "meshes", "mesh", c.meshes_, readMesh);
    readList(r, "animations", "animation clip", c.animations_, readAnimationClip);
    // Looks in the table filled just above, so animations must be read before controllers;
    // otherwise no state's clip would be found.
    auto clipExists = [&c](std::string_view name) { return c.animation(name) != nullptr; };
    readList(r, "controllers", "controller", c.controllers_,
             [&](ContentReader& e) { return readController(e, clipExists); });
    r.rejectUnknown();
    return c;
}

bool AssetCatalogue::has(AssetKind kind, std::string_view name) const {
    switch (kind) {
    case AssetKind::AudioClip:
        return clip(name) != nullptr;
    case AssetKind::Material:
        return material(name) != nullptr;
    case AssetKind::Sprite:
        return sprite(name) != nullptr;
    case AssetKind::Controller:
        return controller(name) != nullptr;
    case AssetKind::Mesh:
        return mesh(name) != nullptr;
    case AssetKind::Animation:
        return animation(name) != nullptr;
    }
    // Reached only by a value outside the cases above.
    return false;
}

} // namespace gloam
