/*
 * Toggles the chair from its lever. Karutin starts PullPush, which hands switchChair the opposite
 * of check, and switchChair brings the lever, the chair and the sound into line with it.
 */
#include "puzzles/richag_electro.h"

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void RichagElectro::Karutin() {
    startSequence(PullPush());
}

// One step: kept a sequence because the level's content may start it by name.
Sequence RichagElectro::PullPush() {
    switchChair(!check);
    co_return;
}

void RichagElectro::switchChair(bool on) {
    if (Animation* a = getComponent<Animation>()) a->crossFade(on ? "down" : "up");
    if (Animator* chair = chiar.get()) chair->setBool("num", on);
    if (AudioSource* sound = zombi.get()) {
        // The clip is chosen before play, so the source starts on the sound of the new state.
        sound->clip = on ? zzzz : idle;
        sound->play();
    }
    // Stored only now, but PullPush has already read the old value to work out `on`.
    check = on;
    // Latched by key, not check, so switching off and on again leaves Key alone.
    if (on && !key) {
        if (SceneObject* k = Key.get()) k->setActive(true);
        key = true;
    }
}

namespace {
const bool registered = reflect<RichagElectro>("RichagElectro", [](TypeBuilder<RichagElectro>& t) {
    t.field("chiar", &RichagElectro::chiar)
        .field("zombi", &RichagElectro::zombi)
        .field("zzzz", &RichagElectro::zzzz)
        .field("idle", &RichagElectro::idle)
        .field("Key", &RichagElectro::Key)
        .op("Karutin", &RichagElectro::Karutin)
        .op("PullPush", &RichagElectro::PullPush);
});
} // namespace

} // namespace gloam
