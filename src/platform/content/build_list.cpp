/*
 * Reads the ordered list of scenes and maps between a scene's name and its index, which is its
 * position in the file. Parsing therefore keeps a slot for each entry, even a bad one, and reports
 * the problem instead of dropping it. missingScenes is a separate step that compares the list with
 * the content files.
 */
#include "platform/content/build_list.h"

#include "platform/content/content_reader.h"
#include "platform/content/json_parse.h"
#include "platform/core/log.h"

namespace gloam {

BuildList BuildList::load(const ContentFiles& files, ContentErrors& errors) {
    if (auto text = files.read(kFile)) return parse(*text, kFile, errors);
    errors.add(std::string(kFile), "", "file not found");
    BuildList list;
    list.file_ = std::string(kFile);
    return list;
}

BuildList BuildList::parse(std::string_view text, std::string_view file, ContentErrors& errors) {
    BuildList list;
    list.file_ = std::string(file);
    const std::optional<ContentValue> value = parseJson(text, file, errors);
    if (!value) return list;
    ContentReader r(*value, file, "$", errors);
    if (!r.expectObject()) return list;
    if (auto scenes = r.member("scenes")) {
        for (ContentReader& e : scenes->elements()) {
            auto name = e.asName();
            if (!name) {
                list.scenes_.emplace_back(); // keeps the later indices where they are written
                continue;
            }
            if (!isSceneName(*name)) {
                e.error(cat("expected a scene name like \"level1\" (a file in scenes/ without .json), got \"",
                            *name, '"'));
            } else if (list.index(*name) >= 0) {
                // Tested before the name is added, or each name would find itself.
                e.error(cat("scene \"", *name, "\" is already index ", list.index(*name)));
            }
            // Stored even after an error: ["a", "a", "b"] keeps "b" at index 2, while index("a")
            // gives the first, 0.
            list.scenes_.push_back(*name);
        }
    } else {
        r.error("missing field \"scenes\"");
    }
    r.rejectUnknown();
    return list;
}

// An index out of range gives an empty view. Otherwise the view points into this list and must not
// outlive it.
std::string_view BuildList::name(int index) const {
    if (index < 0 || index >= count()) return {};
    return scenes_[static_cast<std::size_t>(index)];
}

int BuildList::index(std::string_view name) const {
    // Unreadable entries are stored as empty strings, and an empty name must not match one of
    // them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<ContentError> BuildList::missingScenes(const ContentFiles& files) const {
    std::vector<ContentError> out;
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        // parse has already reported a malformed name, so it isn't reported again as a missing
        // file.
        if (!isSceneName(scenes_[i])) continue;
        const std::string scene = sceneFile(scenes_[i]);
        if (!files.exists(scene))
            out.push_back({file_, cat("$.scenes[", i, ']'),
                           cat("scene ", i, " \"", scenes_[i], "\": ", scene, " not found")});
    }
    return out;
}

// The slash allows subfolders. A dot is refused, so "level1.json" fails here and the extension
// can't end up doubled in sceneFile. An empty name passes the loop and is left to isContentPath.
bool isSceneName(std::string_view name) {
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    return isContentPath(name);
}

std::string sceneFile(std::string_view name) {
    return cat("scenes/", name, ".json");
}

} // namespace gloam
