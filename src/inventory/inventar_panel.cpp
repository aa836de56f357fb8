// The pause panel, the control hiding for dialogues and the way out of a puzzle view.

#include "inventory/button_main.h"
#include "inventory/inventar.h"
#include "inventory/player_link.h"
#include "platform/app/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

using player_link::activate;
using player_link::deactivate;

void Inventar::setMouseLook(bool on) { player_link::setMouseLook(object().scene(), on); }

// Hides the controls, then stops game time and mouse look. The slot bar goes through
// ClosedInventar() so that OpenInventar matches the hidden slots.
void Inventar::KeyOption() {
    activate(PanelOption);
    deactivate(ButtonInventar);
    deactivate(Joustic);
    deactivate(ButtonSprint1);
    // The map button is touched only once the map is in hand; the same test in KeyContinue() keeps
    // it from appearing too early.
    if (ButtonMain::mapPoluchena) deactivate(ButtonMap);
    if (OpenInventar) ClosedInventar();
    deactivate(ButtonOption);
    engine().time().setTimeScale(0);
    setMouseLook(false);
}

// Undoes KeyOption() except for the slot bar, which stays closed until the player opens it again.
void Inventar::KeyContinue() {
    deactivate(PanelOption);
    activate(ButtonSprint1);
    activate(ButtonInventar);
    activate(Joustic);
    if (ButtonMain::mapPoluchena) activate(ButtonMap);
    activate(ButtonOption);
    engine().time().setTimeScale(1);
    setMouseLook(true);
}

void Inventar::KeyRastart(std::string sceneName) {
    AllClear();
    engine().scenes().loadScene(sceneName);
    // The time scale belongs to the engine and mouse look is a static flag, so the values set by
    // the pause would otherwise carry over into the loaded scene.
    engine().time().setTimeScale(1);
    setMouseLook(true);
}

void Inventar::KeyMainMenu() {
    AllClear();
    engine().scenes().loadScene(0);
    engine().time().setTimeScale(1);
    setMouseLook(true);
}

// Changes the flags in memory and writes nothing to the store. The list holds pointers, so
// FirstSave is recognised by its address.
void Inventar::AllClear() {
    // A new try starts the story's flags afresh; the save itself and what was earned across
    // chapters (the power, the girl) stay.
    for (bool* flag : SaveItems::allFlags())
        if (flag != &SaveItems::FirstSave) *flag = false;
}

// Hides the controls as KeyOption() does, but shows no panel and leaves the time scale and mouse
// look alone.
void Inventar::DialogEnableUI() {
    deactivate(ButtonOption);
    deactivate(ButtonDeistvie);
    deactivate(ButtonInventar);
    deactivate(ButtonSprint1);
    deactivate(Joustic);
    if (ButtonMain::mapPoluchena) deactivate(ButtonMap);
    if (OpenInventar) ClosedInventar();
}

// Works on the objects that Instruktion refers to, not on the inventory's own button references,
// and does nothing without an Instruktion.
void Inventar::ButtonEndPuzzle() {
    Instruktion* r = inst.get();
    if (!r) return;
    activate(r->Player);
    deactivate(r->CameraQuest);
    activate(r->UI_Inventar);
    activate(r->UI_Option);
    activate(r->UI_Button_Sprint);
    activate(r->CanvasControl);
    if (BoxCollider* c = r->PuzzleBoxCollider.get()) c->setEnabled(true);
    deactivate(r->ButtonEndPuzzle);
    activate(r->BarHP);
    if (ButtonMain::mapPoluchena) activate(r->UI_Button_Map);
}

// The flag is set even when the paper object is already gone, but not when inst is empty.
void Inventar::KeyPaperPuzzle() {
    Instruktion* r = inst.get();
    if (!r) return;
    if (SceneObject* paper = r->PaperPuzzleForDestroy.get()) paper->destroy();
    Instruktion::puzzlePaper = true;
}

} // namespace gloam
