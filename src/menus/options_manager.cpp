/*
 * Reads what each quality level stands for, fills the level list and passes the chosen entries to
 * the platform. At creation awake takes a snapshot of every level in currentQualities, from which
 * SetGlobalValues presets the four sub-setting lists for the chosen level. Each sub-setting can be
 * applied alone, or all together with the level through ApplySettings. List indexes are handed on
 * as they stand, except for anti-aliasing, which is converted in both directions.
 */
#include "menus/options_manager.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/render/quality_settings.h"

namespace gloam {

namespace {
constexpr std::int32_t kMostSamplesIndex = 3;
constexpr std::int32_t kMostSamples = 8;

// The anti-aliasing list's index for a sample count: 0, 2, 4, 8 are 0 to 3.
std::int32_t samplesIndex(std::int32_t samples) {
    // Halving works up to 4 samples (4 / 2 = 2), but 8 / 2 would be 4, past the last entry, so 8
    // and above are held at index 3.
    if (samples >= kMostSamples) return kMostSamplesIndex;
    return samples / 2;
}

void choose(const Ref<Dropdown>& list, std::int32_t index) {
    if (Dropdown* d = list.get()) d->setValue(index);
}

std::int32_t chosen(const Ref<Dropdown>& list) {
    const Dropdown* d = list.get();
    // A missing list reads as index 0, so its setting is applied as the first entry rather than
    // skipped.
    return d ? d->value : 0;
}
} // namespace

void OptionsManager::awake() {
    GetGlobalSettings();
    SetQualitySettingsInOptions();
}

// Visits every level in turn, because the getters report the level in force, and then returns to
// the one that was set at the start.
void OptionsManager::GetGlobalSettings() {
    QualitySettings& quality = engine().quality();
    const int current = quality.level();
    for (std::size_t i = 0; i < quality.levelCount(); ++i) {
        quality.setLevel(static_cast<int>(i), false);
        // Appended in level order, so that entry i describes level i, as SetGlobalValues expects;
        // this holds when the vector was empty at the start.
        currentQualities.push_back({quality.levels()[i].name, quality.textureLimit(), quality.antiAliasing(),
                                    quality.anisotropicFiltering(), quality.vSyncCount()});
    }
    // Without this the platform would be left on the last level visited.
    quality.setLevel(current, true);
}

void OptionsManager::SetQualitySettingsInOptions() {
    Dropdown* list = qualitySettings.get();
    if (!list) return;
    // Cleared first, so that a second call does not list the names twice.
    list->clearOptions();
    list->addOptions(engine().quality().names());
}

void OptionsManager::SetGlobalValues() {
    const std::int32_t level = chosen(qualitySettings);
    // An index without a snapshot changes no list. The sign is tested before the cast, which would
    // turn -1 into a huge number.
    if (level < 0 || static_cast<std::size_t>(level) >= currentQualities.size()) return;
    const QualityData& q = currentQualities[static_cast<std::size_t>(level)];
    choose(textureQuality, q.textureQuality);
    choose(antialiasing, samplesIndex(q.antialiasingValues));
    choose(anisotropicTextures, q.anisotropic);
    choose(vsync, q.vsync);
}

void OptionsManager::SetQualityCount() {
    engine().quality().setLevel(chosen(qualitySettings), true);
}

void OptionsManager::SetTextureQuality() {
    engine().quality().setTextureLimit(chosen(textureQuality));
}

void OptionsManager::SetAntialiasingLevel() {
    const std::int32_t index = chosen(antialiasing);
    // The reverse of samplesIndex: 1 gives 2, 2 gives 4, and 3, which would double to 6, gives 8.
    engine().quality().setAntiAliasing(index == kMostSamplesIndex ? kMostSamples : index * 2);
}

void OptionsManager::SetAnisotropicTextures() {
    engine().quality().setAnisotropicFiltering(chosen(anisotropicTextures));
}

void OptionsManager::SetVsync() {
    engine().quality().setVSyncCount(chosen(vsync));
}

void OptionsManager::ApplySettings() {
    // Must come first: a change of level brings in that level's own sub-settings, which would
    // overwrite the four choices applied below.
    SetQualityCount();
    SetTextureQuality();
    SetAntialiasingLevel();
    SetAnisotropicTextures();
    SetVsync();
}

namespace {
const bool registered = reflect<OptionsManager>("OptionsManager", [](TypeBuilder<OptionsManager>& t) {
    t.field("qualitySettings", &OptionsManager::qualitySettings)
        .field("textureQuality", &OptionsManager::textureQuality)
        .field("antialiasing", &OptionsManager::antialiasing)
        .field("anisotropicTextures", &OptionsManager::anisotropicTextures)
        .field("vsync", &OptionsManager::vsync)
        .op("GetGlobalSettings", &OptionsManager::GetGlobalSettings)
        .op("SetQualitySettingsInOptions", &OptionsManager::SetQualitySettingsInOptions)
        .op("SetGlobalValues", &OptionsManager::SetGlobalValues)
        .op("SetQualityCount", &OptionsManager::SetQualityCount)
        .op("SetTextureQuality", &OptionsManager::SetTextureQuality)
        .op("SetAntialiasingLevel", &OptionsManager::SetAntialiasingLevel)
        .op("SetAnisotropicTextures", &OptionsManager::SetAnisotropicTextures)
        .op("SetVsync", &OptionsManager::SetVsync)
        .op("ApplySettings", &OptionsManager::ApplySettings);
});
} // namespace

} // namespace gloam
