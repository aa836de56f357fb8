/*
 * Moves the clown to the PlayerBack point, taking its rotation too, and then activates its object.
 */
#include "enemies/clown_chasing.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
const bool registered = reflect<ClownChasing>("ClownChasing", [](TypeBuilder<ClownChasing>& t) {
    t.field("Clown", &ClownChasing::Clown)
        .field("PlayerBack", &ClownChasing::PlayerBack)
        .op("ClownActive", &ClownChasing::ClownActive);
});
} // namespace

void ClownChasing::ClownActive() {
    SceneObject* clown = Clown.get();
    if (!clown) return;
    // Placing comes before activating, so the clown's first steps are taken from the new spot.
    // Without PlayerBack it is activated where it already stands.
    if (const SceneObject* back = PlayerBack.get())
        clown->transform().setPositionAndRotation(back->transform().position(), back->transform().rotation());
    // Its enable step sets it following.
    clown->setActive(true);
}

} // namespace gloam
