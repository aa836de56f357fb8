// What each carried item does when used on the object it belongs to, by its id.

#include "inventory/button_main.h"
#include "inventory/dialog_text.h"
#include "inventory/inventar.h"
#include "inventory/item_notices.h"
#include "inventory/items.h"
#include "inventory/player_link.h"
#include "inventory/ray_hero.h"
#include "inventory/slot.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

using player_link::activate;
using player_link::deactivate;

namespace {

// The layer RayHero leaves out of its mask. Moving an object here ends its life as a target
// without touching its collider.
constexpr int kIgnored = Items::kIgnoredLayer;

// Animations are started by enabling their animator. A null object or one without an animator is
// passed over.
void enableAnimator(SceneObject* o) {
    if (Animator* a = o ? o->getComponent<Animator>() : nullptr) a->setEnabled(true);
}
void enableAnimator(const Ref<Animator>& a) {
    if (Animator* x = a.get()) x->setEnabled(true);
}
void disableFlareInChildren(SceneObject* o) {
    if (LensFlare* f = o ? o->getComponentInChildren<LensFlare>(true) : nullptr) f->setEnabled(false);
}
// The CheckPoint must sit on the same object as the Instruktion. Without it the use still goes
// through and only a warning is logged.
void saveProgress(Instruktion* r) {
    CheckPoint* c = r ? r->object().getComponent<CheckPoint>() : nullptr;
    if (c)
        c->Save_Progerss();
    else
        logWarn("no CheckPoint on the registry (the object tagged INSTRUKTION): progress not saved");
}
// Hands the player to a camera sequence: the named object goes, the steps and the controls stop.
void handOver(Instruktion& r, const ObjectRef& who) { player_link::handOver(r, who); }

} // namespace

// Finds the level's registry and the ray's target, then plays the steps for this item's id. Each
// object is checked on its own, so one missing from the level skips its step and not the rest. It
// is also registered as an operation and can run without tap()'s id check, which is why t may be
// null in any case below.
void Slot::Deistvie() {
    Inventar* inv = _inventar.get();
    Instruktion* ri = inv ? inv->inst.get() : nullptr;
    // The inventory's own reference comes first; the tag search serves a slot without an inventory
    // or an inventory without a registry.
    if (!ri) {
        if (SceneObject* o = object().scene().findWithTag("INSTRUKTION")) ri = o->getComponent<Instruktion>();
    }
    // Shared by all slots and attached to no scene object. That is why saveProgress is given ri,
    // which may be null, and not r.
    static Instruktion none; // a level without a registry: every field empty
    Instruktion& r = ri ? *ri : none;
    gloam::RayHero* ray = PlayerRay.get();
    SceneObject* t = ray ? ray->raycastOject.get() : nullptr;

    switch (myItams.id) {
        case 0: showLine(); break;
        case 1:
            activate(r.BlakWindows);
            // Item 1 is not used up: it turns into item 3 in the same slot. The size check guards
            // the index, and SlotShow then draws the icon of the new record.
            if (inv && inv->inCatalogue(3) && inv->_items.size() > 3) myItams = inv->_items[3];
            SlotShow();
            player_link::layer(r.Car_Supermarket_2, kIgnored);
            if (inv) inv->ClosedInventar();
            break;
        case 2:
            activate(r.BlakWindows);
            deactivate(r.Car_Supermarket_1);
            activate(r.Car_Supermarket_2);
            consume();
            hideActionButton();
            break;
        // Item 3 stays in its slot; the inventory is only redrawn and closed.
        case 3:
            activate(r.BlakWindows);
            deactivate(r.MusikStritt);
            deactivate(r.My_Kar_1);
            activate(r.My_Kar_2);
            deactivate(r.Player);
            deactivate(r.CanvasUI);
            deactivate(r.Enemy);
            deactivate(r.Enemy_2);
            deactivate(r.Enemy_3);
            // Destroyed, where items 10, 12 and 13 only deactivate it.
            if (SceneObject* c = r.CanvasControl.get()) c->destroy();
            if (inv) {
                inv->LoadShowSlot();
                inv->ClosedInventar();
            }
            break;
        case 4:
            deactivate(r.DoorExit_Clos);
            activate(r.DoorExit_Open);
            // The notice names the open door, since the closed one has just been deactivated.
            item_notices::doorOpened(*this, r.DoorExit_Open.get());
            // The ray can hit the telephone only once its collider is on, so the call waits for
            // this door.
            if (BoxCollider* c = r.BoxColliderTelephone.get()) c->setEnabled(true);
            if (AudioSource* a = r._audioTelephone.get()) a->setEnabled(true);
            consume();
            break;
        case 5:
            enableAnimator(r._animatorFrozent);
            consume();
            break;
        case 6:
            enableAnimator(r._animatorDoorRashotka);
            if (Animator* grate = r._animatorDoorRashotka.get()) item_notices::doorOpened(*this, &grate->object());
            SaveItems::Reshotka = true;
            consume();
            engine().saveStore().setBool("FirstSave", true);
            // Saving comes last, so the checkpoint finds the flag raised and the slot already
            // emptied.
            saveProgress(ri);
            break;
        case 7:
            enableAnimator(r._animSliv);
            activate(r.PartiklSliv);
            Instruktion::ventilOpen = true;
            // Items 7 and 9 can be used in either order. Each raises its own static flag and then
            // tests both: with 7 first, kranOpen is still false and nothing appears, and when 9
            // follows, both are true and KeyKabinet is shown.
            if (Instruktion::kranOpen && Instruktion::ventilOpen) activate(r.KeyKabinet);
            consume();
            SaveItems::bolti = true;
            break;
        case 8:
            enableAnimator(r._animDoorCabinet);
            if (Animator* cabinet = r._animDoorCabinet.get()) item_notices::doorOpened(*this, &cabinet->object());
            consume();
            break;
        case 9:
            enableAnimator(r._animVentel);
            deactivate(r.KeyKran);
            activate(r.KeyNoKran);
            Instruktion::kranOpen = true;
            if (Instruktion::kranOpen && Instruktion::ventilOpen) activate(r.KeyKabinet);
            consume();
            break;
        case 10: {
            activate(r.BlakWindows);
            activate(r.CameraQuest);
            handOver(r, r.Player);
            // The camera is activated above, then its animator is told which sequence to play
            // through "num": 1 here, 3 for item 13.
            if (Animator* a = r.CameraQuest.get() ? r.CameraQuest->getComponent<Animator>() : nullptr) {
                a->setEnabled(true);
                a->setInteger("num", 1);
            }
            SceneObject* grob = r.GROB.get();
            enableAnimator(grob);
            activate(r.KEY);
            // The flare moves from GROB to KEY, so it goes wherever the key goes. Inactive
            // children are searched too, and without a key the flare stays where it is.
            if (LensFlare* f = grob ? grob->getComponentInChildren<LensFlare>(true) : nullptr)
                if (SceneObject* key = r.KEY.get()) f->object().transform().setParent(key);
            deactivate(r.AllEnemies);
            player_link::layer(r.GROB, kIgnored);
            deactivate(r.CanvasControl);
            deactivate(r.CanvasUI);
            consume();
            hideActionButton();
            // Only the flag is raised here; no checkpoint is written in this case.
            SaveItems::mogila = true;
            break;
        }
        case 11:
            // Items 11 and 17 act on the object under the ray and not on a registry field, so they
            // work on whichever object carries their id.
            enableAnimator(t);
            item_notices::doorOpened(*this, t);
            if (t) t->setLayer(kIgnored);
            consume();
            hideActionButton();
            SaveItems::ChurchDoor = true;
            saveProgress(ri);
            break;
        case 12:
            activate(r.BlakWindows);
            handOver(r, r.Player);
            if (SceneObject* cam = r.CameraQuest.get()) {
                cam->setActive(true);
                // The animator is switched off before the camera is placed by hand, because a
                // running one could overwrite the position and angles set next.
                if (Animator* a = cam->getComponent<Animator>()) a->setEnabled(false);
                cam->transform().setPosition({202.213f, 2.300226f, 162});
                cam->transform().setEulerAngles({62.087f, 87.938f, 0});
                if (Light* l = cam->getComponentInChildren<Light>(true)) l->setEnabled(true);
            }
            deactivate(r.AllEnemies);
            deactivate(r.CanvasControl);
            deactivate(r.CanvasUI);
            enableAnimator(r.Vorota.get());
            item_notices::doorOpened(*this, r.Vorota.get());
            player_link::layer(r.Vorota, kIgnored);
            consume();
            hideActionButton();
            SaveItems::Vorota = true;
            break;
        case 13:
            activate(r.BlakWindows);
            handOver(r, r.Player);
            deactivate(r.AllEnemies);
            deactivate(r.CanvasControl);
            deactivate(r.CanvasUI);
            if (SceneObject* cam = r.CameraQuest.get()) {
                cam->setActive(true);
                if (Animator* a = cam->getComponent<Animator>()) {
                    a->setEnabled(true);
                    a->setInteger("num", 3);
                }
            }
            consume();
            hideActionButton();
            if (SceneObject* altar = r.Altar.get()) {
                // The altar is retired by disabling its collider instead of changing its layer;
                // either way the ray no longer finds it.
                if (BoxCollider* c = altar->getComponent<BoxCollider>()) c->setEnabled(false);
                disableFlareInChildren(altar);
            }
            SaveItems::Altar = true;
            saveProgress(ri);
            break;
        case 14:
        case 15:
        case 16: {
            // Copied before consume(), which replaces myItams. With item 15 the copy still picks
            // MaskaZlosty below; read afterwards, the id of an emptied slot would be 0, match
            // neither 14 nor 15 and fall through to MaskaStraha.
            const std::int32_t id = myItams.id;
            if (t) {
                if (Renderer* rend = t->getComponent<Renderer>()) rend->material = r.MaskOn;
                t->transform().setLocalScale({0.1f, 0.5f, 5});
                if (Items* it = t->getComponent<Items>()) it->EvenSoundDoor();
                disableFlareInChildren(t);
                t->setLayer(kIgnored);
            }
            consume();
            (id == 14 ? SaveItems::MaskaSchastiya : id == 15 ? SaveItems::MaskaZlosty : SaveItems::MaskaStraha) = true;
            hideActionButton();
            // Runs after the mask's flag is raised, so Check sees this mask as placed. A board
            // whose type has no such operation is skipped.
            if (Component* board = r.Dosca.get())
                if (board->type() && board->type()->operation("Check")) reflection::call(*board, "Check");
            break;
        }
        case 17:
            enableAnimator(t);
            if (t) t->setLayer(kIgnored);
            consume();
            hideActionButton();
            break;
        case 18:
            consume();
            ButtonMain::chastPuzzle = true;
            activate(r.PuzzlePart1);
            activate(r.PuzzlePart2);
            break;
        case 19:
            activate(r.BlakWindows);
            deactivate(r.UI_Button_Deistvie);
            deactivate(r.Player);
            deactivate(r.CanvasUI);
            // The controls canvas is the object handed over here, so the player is deactivated
            // separately above.
            handOver(r, r.CanvasControl);
            consume();
            if (t) t->setLayer(kIgnored);
            activate(r.CameraMolotok);
            enableAnimator(r.ElectroShit.get());
            // Electro goes to layer 0, while the target just used goes to kIgnored.
            player_link::layer(r.Electro, 0);
            break;
        // An id without a case leaves both the item and the level as they are.
        default: break;
    }
}

} // namespace gloam
