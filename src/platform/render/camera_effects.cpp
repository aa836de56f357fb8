/*
 * Registers the fields of four screen effects for reflection and runs the blood level. That level
 * is static, so it outlives any one component and needs the registered reset to clear it.
 */
#include "platform/render/camera_effects.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool enhancement = reflect<ImageEnhancement>("ImageEnhancement", [](TypeBuilder<ImageEnhancement>& t) {
    t.field("intensity", &ImageEnhancement::intensity);
});
const bool noise = reflect<FilmNoise>("FilmNoise", [](TypeBuilder<FilmNoise>& t) {
    t.field("grainIntensity", &FilmNoise::grainIntensity)
        .field("scratchIntensity", &FilmNoise::scratchIntensity);
});
const bool glass = reflect<BrokenGlass>(
    "BrokenGlass", [](TypeBuilder<BrokenGlass>& t) { t.field("intensity", &BrokenGlass::intensity); });
const bool blood = reflect<ScreenBlood>("ScreenBlood", [](TypeBuilder<ScreenBlood>& t) {
    t.field("fadePerSecond", &ScreenBlood::fadePerSecond);
});
const bool bloodStatics = registerStaticReset("ScreenBlood", [] { ScreenBlood::resetStatics(); });
} // namespace

void ScreenBlood::resetStatics() {
    bloodAmount = 0;
    minBloodAmount = 0;
}

// The minimum holds up only what is shown: an amount of 0.1 with a minimum of 0.3 shows 0.3, while
// the amount itself still drains to 0.
float ScreenBlood::shownAmount() {
    return mathf::clamp01(std::max(bloodAmount, minBloodAmount));
}

void ScreenBlood::update() {
    // Each updating instance drains the shared amount, so two fade it at their summed rates.
    bloodAmount = std::max(0.0f, bloodAmount - fadePerSecond * engine().time().deltaTime());
}

} // namespace gloam
