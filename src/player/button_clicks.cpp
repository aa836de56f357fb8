/*
 * Plays one sound when the pointer enters and another on a click, both through clickSource, and
 * stays silent when no source is set.
 */
#include "player/button_clicks.h"

#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<ButtonClicks>("ButtonClicks", [](TypeBuilder<ButtonClicks>& t) {
    // The source is an authored reference, so several buttons can share one.
    t.field("clickSource", &ButtonClicks::clickSource)
        .field("hoverSound", &ButtonClicks::hoverSound)
        .field("clickSound", &ButtonClicks::clickSound);
});
} // namespace

void ButtonClicks::onPointerEnter(PointerEvent&) {
    if (AudioSource* s = clickSource.get()) s->playOneShot(hoverSound);
}

void ButtonClicks::onPointerClick(PointerEvent&) {
    if (AudioSource* s = clickSource.get()) s->playOneShot(clickSound);
}

} // namespace gloam
