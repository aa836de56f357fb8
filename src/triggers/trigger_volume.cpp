/*
 * Runs every trigger volume's entry in one fixed order: filter by tag, ask ready(), read the end,
 * fire, then apply the end. The other methods are steps for the members' effects, which log an
 * empty reference and carry on.
 */
#include "triggers/trigger_volume.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace gloam {

void TriggerVolume::onTriggerEnter(Collider& other) {
    // An entry refused by ready() is dropped, not kept for later: it takes a new entry to fire.
    if (!admits(other) || !ready()) return;
    const VolumeEnd how = end(); // as authored when it fired, whatever the effect changes
    fire(other);
    switch (how) {
    case VolumeEnd::Stays: break;
    case VolumeEnd::Destroys: object().destroy(); break;
    case VolumeEnd::Deactivates: object().setActive(false); break;
    }
}

// Handlers for stay and exit must call this themselves. tag_ is only a view, so its text has to
// outlive the volume, as the kPlayer constant does.
bool TriggerVolume::admits(const Collider& other) const { return tag_.empty() || other.compareTag(tag_); }

void TriggerVolume::activate(const ObjectRef& o, bool active) const {
    if (SceneObject* obj = o.get()) obj->setActive(active);
    else skipped(active ? "no object to activate" : "no object to deactivate");
}

void TriggerVolume::setBool(const Ref<Animator>& controller, std::string_view parameter, bool value) const {
    if (Animator* a = controller.get()) a->setBool(parameter, value);
    else skipped(cat("no controller for \"", parameter, "\""));
}

// Takes a plain component pointer so that controllers and sound sources can share it; null is
// allowed.
void TriggerVolume::enable(Component* c) const {
    if (c) c->setEnabled(true);
    else skipped("no component to enable");
}

void TriggerVolume::playOneShot(const Ref<AudioSource>& source, const AudioClipDesc* clip) const {
    if (AudioSource* s = source.get()) s->playOneShot(clip);
    else skipped("no audio source for its sound");
}

void TriggerVolume::skipped(std::string_view step) const {
    logDebug(typeName(), " on ", object().name(), ": ", step, "; that step is skipped");
}

} // namespace gloam
