// The action button's actions, by the captured object's action number.

#include "enemies/chaser.h"
#include "inventory/button_main.h"
#include "inventory/dialog_text.h"
#include "inventory/item_notices.h"
#include "inventory/inventar.h"
#include "inventory/items.h"
#include "inventory/player_link.h"
#include "inventory/ray_hero.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "world/instruktion.h"
#include "world/named_components.h"
#include "world/save_items.h"

namespace gloam {

using player_link::activate;
using player_link::deactivate;

namespace {

// Passes a null object through as a null animator, so callers need a single test.
Animator* animatorOf(SceneObject* o) { return o ? o->getComponent<Animator>() : nullptr; }

// An object that is null or has no Animator is skipped, so a level may leave it out.
void enableAnimator(SceneObject* o, bool on = true) {
    if (Animator* a = animatorOf(o)) a->setEnabled(on);
}

void disableFlareInChildren(SceneObject* o) {
    if (!o) return;
    // The search yields a single flare, so at most one is switched off per call.
    if (LensFlare* f = o->getComponentInChildren<LensFlare>(true)) f->setEnabled(false);
}

void disableBoxCollider(SceneObject* o) {
    if (BoxCollider* c = o ? o->getComponent<BoxCollider>() : nullptr) c->setEnabled(false);
}

// Calms the monster on `o`: it forgets the player, its chase music stops and it goes idle.
void calmMonster(SceneObject* o) {
    Chaser* c = o ? o->getComponent<Chaser>() : nullptr;
    if (!c) {
        logDebug("no chasing monster on ", o ? o->name() : std::string("(none)"), " to calm");
        return;
    }
    // Cleared before the event call below, so the monster no longer counts the player as detected
    // when its next sequence starts.
    c->PlayerDetective = false;
    if (const TypeInfo* type = c->type()) {
        // Each monster keeps its chase music controller under its own name.
        for (const char* music : {"_animatorMusic", "MusiMonstr"})
            if (const FieldInfo* f = type->field(music)) {
                // The field is read through reflection as a generic reference; one that is empty
                // or holds something other than an Animator is passed over.
                Value v = f->get(*c);
                if (const AnyRef* ref = v.as<AnyRef>())
                    if (auto* a = dynamic_cast<Animator*>(ref->get())) a->setBool("active", false);
            }
        // In Swin and StreetZombie this begins a patrol. A type that does not register the
        // operation only loses the player and its music.
        if (type->operation("EvenEndIdle")) reflection::call(*c, "EvenEndIdle");
    }
}

} // namespace

// Stores the item; with every slot taken the world is left as it is and the player hears
// that it will not go in, so that the item can be come back for.
void ButtonMain::take() {
    Inventar* inv = _Inventar.get();
    Items* items = BuferObjectItems.get();
    if (!inv || !items) return;
    // Tested before anything changes: a refused item keeps its object, and the ray keeps its
    // captured object.
    if (inv->full()) {
        inv->AudioClosedDoor();
        showLine();
        return;
    }
    inv->AudioVziat();
    inv->LoadDivaisInSlot(items->id);
    // The id has been stored by now, and the ray lets go of the object before it is destroyed.
    if (gloam::RayHero* ray = RayHero.get()) ray->raycastOject = nullptr;
    if (SceneObject* o = BuferObject.get()) o->destroy();
}

// Swaps the player's view and controls for the puzzle camera and its exit button. The health bar,
// map button and slot bar are left to the callers, actions 10 and 22, because their conditions
// differ.
void ButtonMain::enterPuzzleView(Instruktion& r) {
    deactivate(r.Player);
    player_link::releaseControls(r);
    activate(r.CameraQuest);
    deactivate(r.UI_Inventar);
    deactivate(r.UI_Option);
    deactivate(r.UI_Button_Deistvie);
    deactivate(r.CanvasControl);
    if (BoxCollider* c = r.PuzzleBoxCollider.get()) c->setEnabled(false);
    activate(r.ButtonEndPuzzle);
    deactivate(r.UI_Button_Sprint);
}

// Taking works on the buffered object and its Items, while the other actions mostly work on
// target() or on objects named by the registry. The pointers fetched here may be null, and a
// number without a case does nothing.
void ButtonMain::action(std::int32_t number) {
    Inventar* inv = _Inventar.get();
    Items* items = BuferObjectItems.get();
    Instruktion* r = registry();
    SceneObject* t = target();
    Items* targetItems = t ? t->getComponent<Items>() : nullptr;
    static Instruktion none; // stands in for a level without a registry: every field empty
    Instruktion& reg = r ? *r : none;

    switch (number) {
        case 1:
            if (inv) inv->AudioLookItem();
            if (gloam::DialogText* d = DialogText.get()) d->CarutineControle(items->nameId, items->_clip);
            break;
        case 2: take(); break;
        case 3:
            if (inv) inv->AudioPaper();
            activate(ButtonMap);
            if (gloam::RayHero* ray = RayHero.get()) ray->raycastOject = nullptr;
            mapPoluchena = true;
            if (SceneObject* o = BuferObject.get()) {
                // The notice needs the live object, so it goes out before the destroy. The map
                // takes no slot, which is why a full inventory is not tested here.
                item_notices::taken(*this, *o);
                o->destroy();
            }
            mapSelect();
            break;
        case 4:
            if (targetItems) {
                // The flag flips first and the animator follows it: a closed door (false) becomes
                // true, opens and sends the notice; the next press makes it false and closes it
                // without one.
                targetItems->OpenDoor = !targetItems->OpenDoor;
                if (Animator* a = animatorOf(t)) a->setBool("open", targetItems->OpenDoor);
                if (targetItems->OpenDoor) item_notices::doorOpened(*this, t);
            }
            break;
        case 5:
            activate(reg.PanerlSeif);
            if (SceneObject* p = reg.Player.get())
                if (gloam::RayHero* ray = p->getComponent<gloam::RayHero>()) ray->PlayerStop();
            break;
        case 6:
            if (inv) inv->AudioPaper();
            if (targetItems) activate(targetItems->papper);
            break;
        case 7:
            if (inv) inv->AudioRadio();
            if (targetItems) {
                // OpenDoor serves as the radio's on switch here, and the saved flag is its
                // opposite: switching on gives OpenDoor true and SaveItems::radio false.
                targetItems->OpenDoor = !targetItems->OpenDoor;
                if (AudioSource* s = t->getComponent<AudioSource>()) s->setEnabled(targetItems->OpenDoor);
                SaveItems::radio = !targetItems->OpenDoor;
            }
            break;
        case 8:
            activate(reg.CameraQuest);
            deactivate(reg.Player);
            if (t) t->setActive(false);
            deactivate(reg.CanvasControl);
            deactivate(reg.BarHP);
            activate(reg.Telephone);
            break;
        case 9:
            if (inv) inv->AudioClosedDoor();
            showLine();
            break;
        case 10:
            // The paper appears only if its flag is already set, and the map button is hidden only
            // when map4 is set.
            if (Instruktion::puzzlePaper) activate(reg.PuzzlePaper);
            if (SaveItems::map4) deactivate(reg.UI_Button_Map);
            enterPuzzleView(reg);
            deactivate(reg.BarHP);
            closeSlotBarIfOpen();
            break;
        case 11:
            // With a full inventory take() only refuses, so the case must stop here; otherwise the
            // enemy would appear while the item still lies in the world.
            if (inv && inv->full()) { take(); break; }
            take();
            activate(reg.Enemy);
            break;
        case 12:
            // As in action 11, a refusal must leave both the enemy and the saved pila flag
            // untouched.
            if (inv && inv->full()) { take(); break; }
            take();
            activate(reg.EnemyDetskayapzojadka);
            SaveItems::pila = true;
            break;
        case 13:
            if (t) {
                t->setLayer(Items::kIgnoredLayer);
                // The door's animator is switched on rather than given a parameter, unlike the
                // doors of action 4, which toggle; there is no closing here.
                enableAnimator(t);
                disableFlareInChildren(t);
            }
            item_notices::doorOpened(*this, t);
            SaveItems::pigdoor = true;
            break;
        case 14:
            deactivate(reg.AllEnemies);
            activate(reg.BlakWindows);
            if (inv) inv->ClosedInventar();
            player_link::handOver(reg, reg.Player);
            activate(reg.CameraSkazochnik);
            deactivate(reg.CanvasControl);
            deactivate(reg.CanvasUI);
            if (t) t->setLayer(Items::kIgnoredLayer);
            break;
        case 15:
            // Acts on the registry's DoorMotel, not on the pressed object, so the two can be
            // different things.
            enableAnimator(reg.DoorMotel.get());
            item_notices::doorOpened(*this, reg.DoorMotel.get());
            player_link::layer(reg.DoorMotel, Items::kIgnoredLayer);
            activate(reg.TriggerMotel);
            break;
        // This action and 17, 19 and 20 reach their component and operation by text, so the
        // strings must match the registered names exactly.
        case 16: named::call(t, "Richag", "StratRight"); break;
        case 17: named::call(t, "RichagElectro", "Karutin"); break;
        case 18:
            disableBoxCollider(t);
            activate(reg.BlakWindows);
            player_link::handOver(reg, reg.Player);
            deactivate(reg.UI_Inventar);
            deactivate(reg.UI_Option);
            deactivate(reg.UI_Button_Sprint);
            deactivate(reg.CanvasControl);
            deactivate(reg.BarHP);
            deactivate(reg.ImageCEL);
            deactivate(reg.UI_Button_Deistvie);
            // The power switch puzzle's flag is process-wide; any of its panels that shows it takes it.
            for (const auto& o : object().scene().objects())
                if (Component* panel = o->getComponent("Electric1")) named::set(panel, "Active", Value(true));
            activate(reg.Button_Exit_electro);
            // The exit button's own CameraQuest field is pointed at this puzzle's camera, so that
            // leaving works on CameraElectro.
            named::set(reg.Button_Exit_electro, "ExitButton", "CameraQuest", Value(reg.CameraElectro));
            activate(reg.CameraElectro);
            if (inv) inv->ClosedInventar();
            if (SaveItems::map4) deactivate(reg.UI_Button_Map);
            break;
        case 19: named::call(t, "Get_Karusel", "GetKarusel"); break;
        case 20: named::call(t, "ButtonCall", "Getin"); break;
        case 21:
            // Until GetGirl is set the press only shows a line and the scene stays as it was.
            if (!GetGirl) {
                showLine();
                break;
            }
            deactivate(reg.ImageCEL);
            deactivate(reg.UI_Button_Deistvie);
            deactivate(reg.Player);
            if (SceneObject* cam = reg.CameraElectro.get()) {
                // The camera is reused from the power switch puzzle. Its animator goes off first
                // because a running one could overwrite the pose set next, and the camera is
                // switched on once it is in place.
                enableAnimator(cam, false);
                cam->transform().setPosition({34.48344f, 7.472026f, -64.59917f});
                cam->transform().setEulerAngles({9, 110.085f, 0});
                cam->setActive(true);
            }
            deactivate(reg.Girl);
            enableAnimator(t);
            deactivate(reg.AUDIO_SCENE);
            deactivate(reg.AudioBackground);
            activate(reg.AUDIO_Final);
            deactivate(reg.CanvasControl);
            deactivate(reg.CanvasUI);
            // Both pursuers are calmed last, which also stops their chase music under the final
            // audio.
            calmMonster(reg.Swin.get());
            calmMonster(reg.Enemy_2.get());
            break;
        case 22:
            // Without chastPuzzle the player only gets a sound and a line; the collider stays on,
            // so the object can be tried again.
            if (!chastPuzzle) {
                if (inv) inv->AudioLookItem();
                showLine();
                break;
            }
            disableBoxCollider(t);
            // The view is the same as in action 10, but the map button depends on map_1 here
            // instead of map4.
            if (SaveItems::map_1) deactivate(reg.UI_Button_Map);
            closeSlotBarIfOpen();
            enterPuzzleView(reg);
            deactivate(reg.BarHP);
            break;
        default: break;
    }
}

} // namespace gloam
