/*
 * Hands the view back from quest cameras by switching objects held by the Instruktion component.
 * CameraExitQuest looks that component up for each exit and waits behind a black window before
 * switching, while CameaQwestChanger stores it in awake and switches at once.
 */
#include "cutscenes/camera_returns.h"

#include "inventory/button_main.h"
#include "inventory/player_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/colliders.h"
#include "world/instruktion.h"

namespace gloam {

namespace {
constexpr float kBlackBeforeReturn = 0.2f;

using player_link::activate;

// Logs under the calling component's name and returns null when either the object or its
// Instruktion is missing, so callers need only a null check.
Instruktion* findRegistry(const Component& who) {
    SceneObject* o = who.engine().scene().findWithTag("INSTRUKTION");
    Instruktion* r = o ? o->getComponent<Instruktion>() : nullptr;
    if (!r) logWarn(who.typeName(), " on ", who.object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    return r;
}
} // namespace

void CameraExitQuest::ButtonEndElectro() {
    startSequence(Exit());
}

Sequence CameraExitQuest::Exit() {
    // Held as a reference because the sequence pauses below; a plain pointer could outlive the
    // component during the wait.
    Ref<Instruktion> registry = findRegistry(*this);
    if (Instruktion* r = registry.get()) activate(r->BlakWindows);
    co_await wait(kBlackBeforeReturn);
    // Resolved again after the wait. If it is gone, the sequence ends before any switching.
    Instruktion* r = registry.get();
    if (!r) co_return;
    activate(r->Player);
    activate(r->CameraElectro, false);
    for (const ObjectRef* o : {&r->CanvasControl, &r->UI_Inventar, &r->UI_Option, &r->UI_Button_Sprint, &r->ImageCEL})
        activate(*o);
    // The collider is enabled on Electro's object without activating that object; a missing object
    // or collider is skipped.
    if (SceneObject* electro = r->Electro.get())
        if (BoxCollider* box = electro->getComponent<BoxCollider>()) box->setEnabled(true);
    activate(r->BarHP);
    activate(r->Button_Exit_electro, false);
    activate(r->Enemy);
    // Without the map flag the button keeps its current state.
    if (ButtonMain::mapPoluchena) activate(r->UI_Button_Map);
}

void CameaQwestChanger::awake() {
    // The search and its warning happen once here, so the operations below simply return when
    // nothing was found.
    inst = findRegistry(*this);
}

// Differs from CameraOff in the camera it switches off and in activating AllEnemies, where
// CameraOff activates ImageCEL.
void CameaQwestChanger::CameraQwestOff() {
    Instruktion* r = inst.get();
    if (!r) return;
    activate(r->Player);
    activate(r->AllEnemies);
    activate(r->CameraQuest, false);
    activate(r->CanvasControl);
    activate(r->CanvasUI);
}

void CameaQwestChanger::CameraOff() {
    Instruktion* r = inst.get();
    if (!r) return;
    activate(r->Player);
    activate(r->CameraMolotok, false);
    activate(r->CanvasUI);
    activate(r->CanvasControl);
    activate(r->ImageCEL);
}

// Only raises the black window; neither camera operation does so, so an event that wants it has to
// call this separately.
void CameaQwestChanger::BlackWindow() {
    if (Instruktion* r = inst.get()) activate(r->BlakWindows);
}

namespace {
const bool registered = [] {
    reflect<CameraExitQuest>("CameraExitQuest", [](TypeBuilder<CameraExitQuest>& t) {
        t.op("ButtonEndElectro", &CameraExitQuest::ButtonEndElectro);
    });
    reflect<CameaQwestChanger>("CameaQwestChanger", [](TypeBuilder<CameaQwestChanger>& t) {
        t.op("CameraQwestOff", &CameaQwestChanger::CameraQwestOff)
            .op("CameraOff", &CameaQwestChanger::CameraOff)
            .op("BlackWindow", &CameaQwestChanger::BlackWindow);
    });
    return true;
}();
} // namespace

} // namespace gloam
