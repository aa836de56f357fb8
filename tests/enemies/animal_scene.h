#pragma once
// The monsters' test floor with the animals' clips: a creature with an agent, its clip
// animation and a sound source, and the plain points it runs, flies or blinks to.

#include <string>

#include "chaser_scene.h"

namespace gloam::test {

struct AnimalScene : ChaserScene {
    AnimalScene() {
        for (const char* name : {"idleNormal", "howl", "run", "idle0", "happy", "runToDie", "DeathBlack", "Walk2",
                                 "IdleDisApiart", "IdleApiart", "fly"}) {
            AnimationClipDesc& c = clips.emplace_back();
            c.name = name;
            c.length = 1;
            c.loop = true;
        }
    }

    AnimationClipDesc& clip(std::string_view name) {
        for (AnimationClipDesc& c : clips)
            if (c.name == name) return c;
        throw std::logic_error("no clip " + std::string(name));
    }

    // A creature at `position`; `setup` fills its fields before it wakes. Walkers have an agent
    // on the navmesh; fliers move themselves through the air.
    enum class Moves { Walking, Flying };
    template <class T>
    T& animal(Vec3 position, const std::function<void(T&)>& setup = {}, const char* name = "Animal",
              Moves moves = Moves::Walking) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        if (moves == Moves::Walking) {
            auto& agent = o.addComponent<NavMeshAgent>();
            agent.acceleration = 100;
            agent.angularSpeed = 720;
        }
        auto& animation = o.addComponent<Animation>();
        for (const AnimationClipDesc& c : clips) animation.clips.push_back(&c);
        o.addComponent<AudioSource>();
        T& creature = o.addComponent<T>();
        if (setup) setup(creature);
        return creature;
    }
    SceneObject& place(const char* name, Vec3 position, bool active = true) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(position);
        o.setActive(active);
        return o;
    }

    static std::string playing(const ObjectRef& o) {
        const Animation* a = o ? o->getComponent<Animation>() : nullptr;
        const AnimationClipDesc* c = a ? a->playingClip() : nullptr;
        return c ? c->name : "";
    }
    static bool gone(const ObjectRef& o) { return !o; }
};

} // namespace gloam::test
