/*
 * Fetches the raven's components once, then on each frame while Active asks for the flying clip
 * and moves a step toward the target.
 */
#include "enemies/voron_screem.h"

#include "enemies/creature_steps.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<VoronScreem>("VoronScreem", [](TypeBuilder<VoronScreem>& t) {
    t.field("speed", &VoronScreem::speed).field("target", &VoronScreem::target).field("Active", &VoronScreem::Active);
});
constexpr float kVanishWithin = 4;
} // namespace

void VoronScreem::awake() {
    _animation = getComponent<Animation>();
    _audio = getComponent<AudioSource>();
}

void VoronScreem::update() {
    if (!Active) return;
    creature::crossFade(_animation.get(), "fly");
    // The step is scaled by frame time: speed 8 at 0.02 seconds gives 0.16 units. The raven
    // vanishes within 4 units.
    creature::flyToward(*this, target, speed * engine().time().deltaTime(), kVanishWithin);
}

} // namespace gloam
