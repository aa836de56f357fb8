#pragma once
// content/build.json: the scenes by index, { "scenes": ["menu", "level1", ..., "drive"] }.
// Scene "level1" is the file scenes/level1.json; scenes not in the list still load by name.

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class BuildList {
  public:
    static constexpr std::string_view kFile = "build.json";

    static BuildList load(const ContentFiles& files, ContentErrors& errors);
    static BuildList parse(std::string_view text, std::string_view file, ContentErrors& errors);

    int count() const { return static_cast<int>(scenes_.size()); }
    // Empty for an index outside the list.
    std::string_view name(int index) const;
    // -1 for a scene not in the list.
    int index(std::string_view name) const;
    const std::vector<std::string>& scenes() const { return scenes_; }

    // For `gloam check`: each listed scene whose file is missing.
    std::vector<ContentError> missingScenes(const ContentFiles& files) const;

  private:
    std::string file_;
    std::vector<std::string> scenes_;
};

// A scene name is a file name under scenes/ without ".json": letters, digits, '_', '-' and '/'
// between folder names.
bool isSceneName(std::string_view name);
// "level1" -> "scenes/level1.json".
std::string sceneFile(std::string_view name);

} // namespace gloam
