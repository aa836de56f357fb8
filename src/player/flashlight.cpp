/*
 * Makes a light from a template when the component wakes, switches it with a key, and while it is
 * lit keeps it at this object and turns it toward the target's rotation. SwitchONAtStart is the
 * live on/off state as well as the starting one: update flips it and showLight applies it to the
 * light.
 */
#include "player/flashlight.h"

#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {

namespace {
const bool registered = reflect<Flashlight>("Flashlight", [](TypeBuilder<Flashlight>& t) {
    t.field("FlashlightTemplate", &Flashlight::FlashlightTemplate)
        .field("FlashlightObj", &Flashlight::FlashlightObj)
        .field("target", &Flashlight::target)
        .field("Damping", &Flashlight::Damping)
        .field("ActivateButton", &Flashlight::ActivateButton)
        .field("SwitchONAtStart", &Flashlight::SwitchONAtStart)
        .field("SwitchSound", &Flashlight::SwitchSound)
        .field("Volume", &Flashlight::Volume)
        .field("Sound", &Flashlight::Sound);
});
} // namespace

void Flashlight::awake() {
    // The sound source is set up before the template check, so the key still clicks when there is
    // no light to switch.
    if (SwitchSound) {
        AudioSource& source = object().addComponent<AudioSource>();
        source.clip = SwitchSound;
        source.volume = Volume;
        Sound = &source;
    }
    SceneObject* original = FlashlightTemplate.get();
    if (!original) {
        logWarn(object().name(), ": Flashlight has no FlashlightTemplate to make its light from");
        return;
    }
    SceneObject& light = object().scene().instantiate(*original, transform().position(), Quat::identity());
    FlashlightObj = light.ref();
    showLight();
}

void Flashlight::update() {
    if (engine().input().keyDown(ActivateButton)) {
        SwitchONAtStart = !SwitchONAtStart;
        showLight();
        if (SwitchSound)
            if (AudioSource* s = Sound.get()) s->play();
    }
    // While off, the light is left where it was, so once switched on it jumps to the current
    // position but swings round from its old heading.
    if (!SwitchONAtStart) return;
    SceneObject* light = FlashlightObj.get();
    if (!light) return;
    Transform& beam = light->transform();
    // The turn below covers a share of what remains: at Damping 1 a 0.02 s frame closes 2% of it,
    // so the swing slows near the target.
    beam.setPosition(transform().position());
    if (SceneObject* t = target.get())
        beam.setRotation(Quat::slerp(beam.rotation(), t->transform().rotation(), engine().time().deltaTime() * Damping));
}

void Flashlight::showLight() {
    if (SceneObject* light = FlashlightObj.get()) light->setActive(SwitchONAtStart);
}

} // namespace gloam
