/*
 * Helpers for switching scene objects and the player's input, written so that an empty reference
 * is skipped. handOver() combines them: it releases the held controls and then deactivates the
 * given object.
 */
#include "inventory/player_link.h"

#include "platform/core/scene.h"
#include "platform/ui/joystick.h"
#include "player/button_sprint.h"
#include "player/first_person_controller.h"
#include "player/mous_look_sens.h"
#include "world/instruktion.h"

namespace gloam::player_link {

void activate(const ObjectRef& o, bool active) {
    if (SceneObject* obj = o.get()) obj->setActive(active);
}

void layer(const ObjectRef& o, int l) {
    if (SceneObject* obj = o.get()) obj->setLayer(l);
}

// Searches depth first, starting with the object itself, and returns the first match, or null if
// there is none.
Component* findInChildren(SceneObject* o, std::string_view type) {
    if (!o) return nullptr;
    if (Component* c = o->getComponent(type)) return c;
    for (SceneObject* child : o->transform().children())
        if (Component* c = findInChildren(child, type)) return c;
    return nullptr;
}

// The flag is static, so the setting holds across scenes until the next call.
void setMouseLook(Scene&, bool on) { MousLookSens::MouseTrue = on; }

void releaseControls(Instruktion& inst) {
    SceneObject* player = inst.Player.get();
    if (auto* fpc = player ? player->getComponentInChildren<FirstPersonController>(true) : nullptr)
        fpc->stepTrue = false;
    if (SceneObject* button = inst.UI_Button_Sprint.get())
        if (auto* sprint = button->getComponentInChildren<ButtonSprint>(true)) sprint->obnull();
    // Every Joystick on the object itself is released. Only if it has none are its children
    // searched, and then just the first one found is released.
    if (SceneObject* j = inst.Jostyc.get()) {
        std::vector<Joystick*> sticks;
        j->getComponents(sticks);
        for (Joystick* s : sticks) s->obnull();
        if (sticks.empty())
            if (Component* c = findInChildren(j, "Joystick")) if (auto* s = dynamic_cast<Joystick*>(c)) s->obnull();
    }
}

void handOver(Instruktion& inst, const ObjectRef& who) {
    releaseControls(inst);
    deactivate(who);
}

} // namespace gloam::player_link
