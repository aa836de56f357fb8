/*
 * Hides the referenced light at creation, then shows it and plays its animation whenever a
 * collider enters the trigger; later entries repeat the same steps, and with no light set both
 * handlers do nothing.
 */
#include "driving/car_lights.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void CarLights::awake() {
    SceneObject* light = lightToActivate.get();
    if (!light) return;
    light->setActive(false);
    anim = light->getComponent<Animation>();
}

void CarLights::onTriggerEnter(Collider&) {
    SceneObject* light = lightToActivate.get();
    if (!light) return;
    light->setActive(true);
    if (Animation* animation = anim.get()) animation->play();
}

namespace {
const bool registered = reflect<CarLights>(
    "CarLights", [](TypeBuilder<CarLights>& t) { t.field("lightToActivate", &CarLights::lightToActivate); });
} // namespace

} // namespace gloam
