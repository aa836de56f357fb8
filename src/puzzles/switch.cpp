/*
 * Raises the sack's "num" and plays its sound when the volume fires; Animator, registered as an
 * operation so that it can be called by name, lowers "num" again.
 */
#include "puzzles/switch.h"

#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"

namespace gloam {

void Switch::fire(Collider&) {
    setBool(meshok, "num", true);
    playOneShot(Audio, clip);
}

void Switch::Animator() {
    setBool(meshok, "num", false);
}

namespace {
const bool registered = reflect<Switch>("Switch", [](TypeBuilder<Switch>& t) {
    t.field("meshok", &Switch::meshok)
        .field("Audio", &Switch::Audio)
        .field("clip", &Switch::clip)
        .op("Animator", &Switch::Animator);
});
} // namespace

} // namespace gloam
