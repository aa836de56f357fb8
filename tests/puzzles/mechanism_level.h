#pragma once
// A small level for the levers, the carousel and the mask board: the inventory level (registry,
// player with the interaction ray, action button, slots, text line) plus controllers with the
// bool parameters these mechanisms drive and legacy clips for the levers' swings.

#include <deque>
#include <string>

#include "inventory/inventory_level.h"
#include "platform/animation/animation.h"

namespace gloam::test {

struct MechanismLevel : InventoryWorld {
    ControllerDesc switches; // bools "num", "finish" and "active"
    std::deque<AnimationClipDesc> swings;

    MechanismLevel() {
        switches.name = "switches";
        for (const char* p : {"num", "finish", "active"})
            switches.parameters.push_back({p, ParameterType::Bool, false});
    }

    Animator& switchable(SceneObject& o) {
        Animator& a = o.addComponent<Animator>();
        a.controller = &switches;
        return a;
    }
    Animator& switchable(const std::string& name) { return switchable(object(name)); }

    // A legacy animation on `o` with a half-second clip for each name.
    Animation& swinging(SceneObject& o, std::initializer_list<const char*> clipNames) {
        Animation& a = o.addComponent<Animation>();
        a.playAutomatically = false;
        for (const char* name : clipNames) {
            AnimationClipDesc& c = swings.emplace_back();
            c.name = name;
            c.length = 0.5f;
            a.clips.push_back(&c);
        }
        return a;
    }

    // Runs frames until `seconds` of game time have passed since now.
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            frame();
    }
    // The ray has picked `o` and the action button is up for it.
    bool offered(const SceneObject& o) const {
        return actionButton->activeSelf() && ray->raycastOject.get() == &o;
    }
    static bool shown(const ObjectRef& o) { return o.get() && o->activeSelf(); }
};

} // namespace gloam::test
