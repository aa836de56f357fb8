/*
 * Picks the object under the middle of the screen while the player stands in an interaction zone.
 * The zones raise and lower one shared flag, and the ray's update does nothing while it is down.
 * With the flag up, the object hit goes into raycastOject, which an inventory slot reads when it
 * is tapped, and the crosshair gives way to the action button. The stop and start pair freezes and
 * frees looking and walking for screens such as the safe's keypad.
 */
#include "inventory/ray_hero.h"

#include "inventory/items.h"
#include "inventory/player_link.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "world/named_components.h"

namespace gloam {

void RayHero::update() {
    // Outside a zone nothing is touched, so raycastOject and both images keep what the last cast
    // or the zone's exit left in them.
    if (!itemsActive) return;
    Camera* camera = Camera::main(object().scene());
    if (!camera) return;
    const RenderService& screen = engine().render();
    const Vec2 centre{static_cast<float>(screen.screenWidth() / 2), static_cast<float>(screen.screenHeight() / 2)};
    const Ray ray = camera->screenPointToRay(centre);
    // Used-up objects are moved to kIgnoredLayer, so the ray passes through them to whatever lies
    // behind.
    const std::uint32_t mask = kAllLayers & ~(1u << Items::kIgnoredLayer);
    // A hit on an object without Items, such as a wall, also shows the button; the slot checks for
    // Items later.
    if (auto hit = engine().physics().raycast(ray.origin, ray.direction, kReach, mask); hit && hit->object) {
        raycastOject = hit->object->ref();
        player_link::activate(ImageDeistvie);
        player_link::deactivate(ImageCEL);
    } else {
        player_link::deactivate(ImageDeistvie);
        player_link::activate(ImageCEL);
        raycastOject = nullptr;
    }
}

void RayHero::PlayerStop() {
    player_link::setMouseLook(object().scene(), false);
    named::enable(object(), "FirstPersonController", false);
}

void RayHero::PlayerStart() {
    player_link::setMouseLook(object().scene(), true);
    named::enable(object(), "FirstPersonController", true);
}

void Trigger_Items::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) RayHero::itemsActive = true;
}

void Trigger_Items::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    RayHero::itemsActive = false;
    // The ray stops with the flag, so the button has to be swapped back here. If it is already
    // hidden, the crosshair is left alone.
    if (SceneObject* b = butDeistvie.get(); b && b->activeSelf()) {
        b->setActive(false);
        player_link::activate(butCEL);
    }
}

void TriggerIcon::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) player_link::activate(icone);
}

void TriggerIcon::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) player_link::deactivate(icone);
}

namespace {
const bool registered = reflect<RayHero>("RayHero", [](TypeBuilder<RayHero>& t) {
    t.field("raycastOject", &RayHero::raycastOject)
        .field("ImageDeistvie", &RayHero::ImageDeistvie)
        .field("ImageCEL", &RayHero::ImageCEL)
        .op("PlayerStop", &RayHero::PlayerStop)
        .op("PlayerStart", &RayHero::PlayerStart);
});
const bool zoneRegistered = reflect<Trigger_Items>("Trigger_Items", [](TypeBuilder<Trigger_Items>& t) {
    t.field("butDeistvie", &Trigger_Items::butDeistvie).field("butCEL", &Trigger_Items::butCEL);
});
const bool iconRegistered =
    reflect<TriggerIcon>("TriggerIcon", [](TypeBuilder<TriggerIcon>& t) { t.field("icone", &TriggerIcon::icone); });
// itemsActive follows zone events only, across levels too; a new process starts outside.
const bool staticsRegistered = registerStaticReset("RayHero", [] { RayHero::itemsActive = false; });
} // namespace

} // namespace gloam
