/*
 * Provides two animation events for a world object, one taking it out of the interaction ray's
 * sight and one playing its door sound, and registers its fields by name.
 */
#include "inventory/items.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {

// The layer stays changed until other code sets it again.
void Items::EvenLayerIgnore() { object().setLayer(kIgnoredLayer); }

// The source is looked up at each call; without one, the event leaves a debug message and returns.
void Items::EvenSoundDoor() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) {
        logDebug("Items on ", object().name(), ": no audio source for the door sound");
        return;
    }
    source->playOneShot(clipDoor);
}

namespace {
const bool registered = reflect<Items>("Items", [](TypeBuilder<Items>& t) {
    t.field("NumDeistvia", &Items::NumDeistvia)
        .field("id", &Items::id)
        .term("nameId", &Items::nameId)
        .field("OpenDoor", &Items::OpenDoor)
        .field("papper", &Items::papper)
        .field("_clip", &Items::_clip)
        .field("clipDoor", &Items::clipDoor)
        .op("EvenLayerIgnore", &Items::EvenLayerIgnore)
        .op("EvenSoundDoor", &Items::EvenSoundDoor);
});
} // namespace

} // namespace gloam
