#pragma once
// Named quality levels and the settings in force. Choosing a level copies its values; each value
// can then be overridden on its own (the options panel does both).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct QualityLevel {
    std::string name;
    std::int32_t textureLimit = 0;         // 0 full resolution, 1 half, 2 quarter, 3 eighth
    std::int32_t antiAliasing = 0;         // samples: 0, 2, 4 or 8
    std::int32_t anisotropicFiltering = 0; // 0 off, 1 per texture, 2 forced on
    std::int32_t vSyncCount = 0;           // 0 off, 1 every frame, 2 every second frame
};

class QualitySettings {
public:
    // Six built-in levels, from "Fastest" to "Fantastic"; the current one is "Good".
    QualitySettings();

    // Replaces the levels with those of a JSON file:
    //   {"levels": [{"name": "Low", "textureLimit": 1, "antiAliasing": 0, "anisotropicFiltering": 0,
    //                "vSyncCount": 0}, ...], "default": 0}
    // On an error the levels stay as they were and the message names the file and the place.
    bool loadFile(const std::string& path);
    bool loadText(std::string_view json, std::string_view sourceName);

    const std::vector<QualityLevel>& levels() const { return levels_; }
    std::size_t levelCount() const { return levels_.size(); }
    std::vector<std::string> names() const;
    int level() const { return current_; }
    // Switches to a level (clamped to the list) and takes its values. Expensive changes (the
    // anti-aliasing of the back buffer) are left to the front end when not asked for.
    void setLevel(int index, bool applyExpensiveChanges = true);
    bool expensiveChangesPending() const { return expensivePending_; }
    void expensiveChangesApplied() { expensivePending_ = false; }

    // The values in force.
    std::int32_t textureLimit() const { return active_.textureLimit; }
    std::int32_t antiAliasing() const { return active_.antiAliasing; }
    std::int32_t anisotropicFiltering() const { return active_.anisotropicFiltering; }
    std::int32_t vSyncCount() const { return active_.vSyncCount; }
    void setTextureLimit(std::int32_t limit);        // clamped to 0..3
    void setAntiAliasing(std::int32_t samples);      // rounded down to 0, 2, 4 or 8
    void setAnisotropicFiltering(std::int32_t mode); // clamped to 0..2
    void setVSyncCount(std::int32_t count);          // clamped to 0..2

private:
    std::vector<QualityLevel> levels_;
    QualityLevel active_;
    int current_ = 0;
    bool expensivePending_ = false;
};

} // namespace gloam
