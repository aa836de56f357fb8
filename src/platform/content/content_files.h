#pragma once
// Where content files come from: the content directory, with in-memory files laid over it so
// that tests and tools can add a scene or a prefab without writing to disk.

#include "platform/content/content_error.h"
#include "platform/content/content_value.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class ContentFiles {
  public:
    // Memory only.
    ContentFiles() = default;
    explicit ContentFiles(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // A file read instead of (or besides) the directory's: put("prefabs/door.json", "{...}").
    void put(std::string relative, std::string text);

    bool exists(std::string_view relative) const;
    std::optional<std::string> read(std::string_view relative) const;
    // The files under `folder` (and its subfolders) whose names end with `suffix`, as relative
    // paths with '/' separators, sorted.
    std::vector<std::string> list(std::string_view folder, std::string_view suffix) const;

  private:
    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> overlay_;
};

// A path that stays inside the content directory: relative, '/'-separated, no empty, "." or ".." parts.
bool isContentPath(std::string_view relative);

// Reads and parses a JSON file; a missing file or a syntax error is reported and gives nothing.
std::optional<ContentValue> readContentJson(const ContentFiles& files, std::string_view relative,
                                            ContentErrors& errors);

} // namespace gloam
