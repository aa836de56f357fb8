#pragma once
// The quality panel: the platform's quality levels and their four sub-settings, chosen in five
// drop-down lists and applied to the platform for the rest of the run (nothing is stored).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/dropdown.h"

namespace gloam {

struct QualityData {
    std::string QualityLevelName;
    std::int32_t textureQuality = 0;     // 0 full, 1 half, 2 quarter, 3 eighth
    std::int32_t antialiasingValues = 0; // samples: 0, 2, 4 or 8
    std::int32_t anisotropic = 0;        // 0 off, 1 on, 2 forced on
    std::int32_t vsync = 0;              // 0, 1 or 2
};

class OptionsManager : public Component {
  public:
    Ref<Dropdown> qualitySettings;
    Ref<Dropdown> textureQuality;
    Ref<Dropdown> antialiasing; // index 0-3 for 0, 2, 4 and 8 samples
    Ref<Dropdown> anisotropicTextures;
    Ref<Dropdown> vsync;
    std::vector<QualityData> currentQualities; // one per platform level, built at creation

    void awake() override;

    void GetGlobalSettings();
    void SetQualitySettingsInOptions();
    void SetGlobalValues();
    void SetQualityCount();
    void SetTextureQuality();
    void SetAntialiasingLevel();
    void SetAnisotropicTextures();
    void SetVsync();
    void ApplySettings();
};

} // namespace gloam
