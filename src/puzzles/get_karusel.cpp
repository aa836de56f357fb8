/*
 * Puts the player on a carousel: the view goes to the ride's camera, the controls and most of the
 * interface are switched off, and the monsters stop chasing. GetKarusel is the entry and refuses
 * without power, a static flag shared by all carousels and set by the solved panel. awake must
 * have found the registry, since it supplies the player, the buttons and the monsters. The ray is
 * optional and only helps choose which ride the exit button ends.
 */
#include "puzzles/get_karusel.h"

#include "enemies/swin.h"
#include "enemies/zombie_ai_town.h"
#include "inventory/dialog_text.h"
#include "inventory/player_link.h"
#include "inventory/ray_hero.h"
#include "menus/exit_button.h"
#include "platform/animation/animator.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
using player_link::activate;
using player_link::deactivate;

constexpr std::string_view kRegistryTag = "INSTRUKTION";

// A monster without a music Animator is simply skipped.
void stopChaseMusic(const Ref<Animator>& music) {
    if (Animator* a = music.get()) a->setBool("active", false);
}
} // namespace

void Get_Karusel::awake() {
    Scene& scene = engine().scene();
    // Without a player Ray stays unset, and the exit button falls back to this carousel.
    if (SceneObject* player = scene.findWithTag(kPlayerTag))
        Ray = player->getComponentInChildren<gloam::RayHero>(true);
    if (SceneObject* registry = scene.findWithTag(kRegistryTag)) inst = registry->getComponent<Instruktion>();
    if (!inst)
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
}

void Get_Karusel::GetKarusel() {
    // Tested before the registry, so the no-power line is spoken even where no registry was found.
    if (!electrisity) {
        sayNoPower();
        return;
    }
    Instruktion* r = inst.get();
    if (!r) return;
    // Both monsters are looked up again for each ride; one that is absent becomes null and
    // calmMonsters passes over it.
    swin = r->Swin ? r->Swin->getComponent<gloam::Swin>() : nullptr;
    zombie = r->Enemy_2 ? r->Enemy_2->getComponent<ZombieAITown>() : nullptr;
    // The ray's target is read while the player is still active, before takeThePlayerOff switches
    // the player off.
    pointExitAtRideCamera(*r);
    takeThePlayerOff(*r);
    activate(CameraKarusel);
    deactivate(r->BarHP);
    // Activated after its camera has been set, so the button never appears still pointing at an
    // earlier ride.
    activate(r->Button_Exit_electro);
    if (useClown) activate(Clown);
    // The map button is hidden only if map4 is set; otherwise it is left as it is.
    if (SaveItems::map4) deactivate(r->UI_Button_Map);
    calmMonsters();
}

// A missing text line is only logged; the ride is refused either way.
void Get_Karusel::sayNoPower() {
    if (DialogText* line = text.get())
        startSequence(line->ShowText(textId, Sound));
    else
        logDebug(typeName(), " on ", object().name(), ": no text line for the no-power line");
}

// The exit button ends whichever ride the player is looking at. Without a carousel under the
// ray (the ray let go of its target), it is this one's: the player started this ride.
void Get_Karusel::pointExitAtRideCamera(Instruktion& r) {
    // Starts with this carousel and changes only if the ray's target carries a Get_Karusel itself.
    // With the ray on carousel B while A runs this, the button gets B's camera.
    const Get_Karusel* ride = this;
    if (gloam::RayHero* ray = Ray.get(); ray && ray->raycastOject)
        if (auto* targeted = ray->raycastOject->getComponent<Get_Karusel>()) ride = targeted;
    if (SceneObject* button = r.Button_Exit_electro.get())
        if (auto* exit = button->getComponent<ExitButton>()) exit->CameraQuest = ride->CameraKarusel;
}

// Works only on the registry's objects and changes nothing in the carousel itself. The exit button
// is not among those switched off; GetKarusel activates it afterwards.
void Get_Karusel::takeThePlayerOff(Instruktion& r) {
    deactivate(r.UI_Button_Deistvie);
    activate(r.BlakWindows);
    for (const ObjectRef* o : {&r.Player, &r.JostycBase, &r.JostycStick})
        deactivate(*o);
    player_link::releaseControls(r);
    for (const ObjectRef* o : {&r.UI_Inventar, &r.UI_Option, &r.UI_Button_Sprint, &r.ImageCEL})
        deactivate(*o);
}

// The ride is no place for a chase: both monsters forget the player, their music stops, and
// they walk their rounds again.
void Get_Karusel::calmMonsters() {
    if (gloam::Swin* pig = swin.get()) {
        // The player is forgotten before Patrol starts, so the new round does not begin with the
        // detection flag still set.
        pig->PlayerDetective = false;
        stopChaseMusic(pig->_animatorMusic);
        // Patrol is started as a sequence of this carousel, not of the monster; the same holds for
        // the zombie below.
        startSequence(pig->Patrol());
    }
    if (ZombieAITown* z = zombie.get()) {
        z->PlayerDetective = false;
        stopChaseMusic(z->MusiMonstr);
        startSequence(z->Patrol());
    }
}

namespace {
const bool registered = reflect<Get_Karusel>("Get_Karusel", [](TypeBuilder<Get_Karusel>& t) {
    t.field("CameraKarusel", &Get_Karusel::CameraKarusel)
        .field("Clown", &Get_Karusel::Clown)
        .field("useClown", &Get_Karusel::useClown)
        .field("text", &Get_Karusel::text)
        .term("textId", &Get_Karusel::textId)
        .field("Sound", &Get_Karusel::Sound)
        .op("GetKarusel", &Get_Karusel::GetKarusel);
});
const bool staticsRegistered = registerStaticReset("Get_Karusel", [] { Get_Karusel::resetStatics(); });
} // namespace

} // namespace gloam
