/*
 * Brings the player back from the electro and puzzle views to normal play, and lets the back key
 * return to the main menu. Waking finds the level's registry by tag, and both exits work through
 * it, doing nothing if it was not found. Each exit restores the player and the controls, hides its
 * own camera and exit button, and enables the box collider of the thing just left.
 */
#include "menus/exit_button.h"

#include "inventory/player_link.h"
#include "platform/app/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

namespace {
constexpr int kMainMenuScene = 0;

using player_link::activate;
// Only an object in the other state is switched, so nothing that watches it hears a repeat.
void showIfNot(const ObjectRef& o, bool shown) {
    // activeSelf is the object's own switch, so an object hidden only by its parent counts as
    // shown and is not switched.
    if (SceneObject* obj = o.get(); obj && obj->activeSelf() != shown) obj->setActive(shown);
}
void enableBox(BoxCollider* box) {
    if (box) box->setEnabled(true);
}
} // namespace

void ExitButton::awake() {
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    if (!inst.get())
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
}

void ExitButton::ButtonEndElectro() {
    Instruktion* r = inst.get();
    if (!r) return;
    activate(r->BlakWindows);
    activate(r->Player);
    // This is the button's own CameraQuest field, whereas ButtonEndPuzzle hides the registry's.
    // The two can be different cameras.
    activate(CameraQuest, false);
    for (const ObjectRef* o : {&r->CanvasControl, &r->JostycBase, &r->JostycStick})
        showIfNot(*o, true);
    for (const ObjectRef* o : {&r->ClownSit, &r->ClownStand})
        showIfNot(*o, false);
    for (const ObjectRef* o : {&r->UI_Inventar, &r->UI_Option, &r->UI_Button_Sprint, &r->ImageCEL})
        activate(*o);
    // With its collider on, the ray can find Electro again and the player can come back to it.
    if (SceneObject* electro = r->Electro.get()) enableBox(electro->getComponent<BoxCollider>());
    activate(r->BarHP);
    activate(r->Button_Exit_electro, false);
    // The map button returns only if SaveItems::map4 is set, so a player without that flag is not
    // given it by leaving the view.
    if (SaveItems::map4) activate(r->UI_Button_Map);
}

void ExitButton::ButtonEndPuzzle() {
    Instruktion* r = inst.get();
    if (!r) return;
    activate(r->Player);
    activate(r->CameraQuest, false);
    for (const ObjectRef* o : {&r->UI_Inventar, &r->UI_Option, &r->UI_Button_Sprint, &r->CanvasControl})
        activate(*o);
    // The registry holds this collider directly, so unlike Electro's it needs no lookup on an
    // object.
    enableBox(r->PuzzleBoxCollider.get());
    activate(r->ButtonEndPuzzle, false);
    activate(r->BarHP);
    if (SaveItems::map4) activate(r->UI_Button_Map);
}

void BackButton::update() {
    // The scene is loaded directly, with no save made here first.
    if (engine().input().backPressed()) engine().scenes().loadScene(kMainMenuScene);
}

namespace {
// One initializer registers all three types at program start; the returned true only gives the
// constant a value. BackButton has no fields or operations to list, but still needs its type name
// registered.
const bool registered = [] {
    reflect<ExitButton>("ExitButton", [](TypeBuilder<ExitButton>& t) {
        t.field("CameraQuest", &ExitButton::CameraQuest)
            .op("ButtonEndElectro", &ExitButton::ButtonEndElectro)
            .op("ButtonEndPuzzle", &ExitButton::ButtonEndPuzzle);
    });
    reflect<BackButton>("BackButton", [](TypeBuilder<BackButton>&) {});
    reflect<Reklama>("Reklama", [](TypeBuilder<Reklama>& t) {
        t.op("ReclamaPolnoekran", &Reklama::ReclamaPolnoekran).op("ReclamaVideo", &Reklama::ReclamaVideo);
    });
    return true;
}();
} // namespace

} // namespace gloam
