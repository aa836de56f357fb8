/*
 * Serves content by relative path from two layers, the in-memory overlay first and then the
 * directory on disk. Single-file disk lookups pass through isContentPath, which keeps them from
 * climbing out of the root by name. readContentJson joins this to the JSON parser and turns a
 * failed read into a reported error.
 */
#include "platform/content/content_files.h"

#include "platform/content/json_parse.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace gloam {

namespace fs = std::filesystem;

void ContentFiles::put(std::string relative, std::string text) {
    overlay_[std::move(relative)] = std::move(text);
}

bool ContentFiles::exists(std::string_view relative) const {
    // Overlay names match exactly and are not put through isContentPath.
    if (overlay_.find(relative) != overlay_.end()) return true;
    if (root_.empty() || !isContentPath(relative)) return false;
    std::error_code ec;
    return fs::is_regular_file(root_ / fs::path(relative), ec);
}

std::optional<std::string> ContentFiles::read(std::string_view relative) const {
    if (auto it = overlay_.find(relative); it != overlay_.end()) return it->second;
    if (root_.empty() || !isContentPath(relative)) return std::nullopt;
    std::error_code ec;
    const fs::path path = root_ / fs::path(relative);
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it reads as an empty string.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::vector<std::string> ContentFiles::list(std::string_view folder, std::string_view suffix) const {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    auto wanted = [&](std::string_view name) {
        // The length test comes first so that substr stays in range and prefix and suffix cannot
        // share characters.
        return name.size() >= prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
               name.substr(name.size() - suffix.size()) == suffix;
    };
    std::vector<std::string> out;
    for (const auto& [name, text] : overlay_) {
        if (wanted(name)) out.push_back(name);
    }
    std::error_code ec;
    const fs::path dir = root_ / fs::path(folder);
    // Without a root, `dir` would be relative to the working directory, so a memory-only set skips
    // the disk.
    if (!root_.empty() && fs::is_directory(dir, ec)) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().lexically_relative(root_).generic_string();
            if (wanted(name)) out.push_back(name);
        }
    }
    // A file both in the overlay and on disk is found twice; unique can drop the repeat only once
    // sorting has made them neighbours.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool isContentPath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The `<=` gives a trailing slash one more round: "a/" ends with start at 2, an empty part and
    // a refusal.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<ContentValue> readContentJson(const ContentFiles& files, std::string_view relative,
                                            ContentErrors& errors) {
    const std::optional<std::string> text = files.read(relative);
    if (!text) {
        errors.add(std::string(relative), "", "file not found");
        return std::nullopt;
    }
    return parseJson(*text, relative, errors);
}

} // namespace gloam
