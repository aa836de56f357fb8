#pragma once
// A level whose registry has every object field filled with an object of the field's name, so
// that a level start can be run against any set of flags and every effect, wanted or not, shows.

#include <functional>
#include <map>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "world/level_start.h"
#include "world/world_keys.h"
#include "world_fixture.h"

namespace gloam::test {

// Stands in for a registry component whose engine type the level start only switches on or off.
class PlaceholderComponent : public Component {};

// What a new game leaves in the store: every flag false, every slot empty.
inline void writeNewGame(SaveStore& store) {
    clearWorldState(store);
    for (std::string_view key : kSlotKeys)
        store.setInt(key, 0);
}

struct RestoredLevel : WorldLevel {
    std::map<std::string, ObjectRef, std::less<>> objects; // by field name, and "Parent/Child" paths
    LevelStart* levelStart = nullptr;

    using WorldLevel::WorldLevel;

    // Builds the level with its start component (on the registry object for levels 3 and 4) and
    // `prepare` run last, before the first frame.
    template <class Start> Start& build(bool onRegistry, const std::function<void(Scene&)>& prepare = {}) {
        Start* start = nullptr;
        buildLevel([&](Scene& scene) {
            populate(scene);
            SceneObject& host = onRegistry ? *registryObject : scene.createObject("LevelStart");
            start = &host.addComponent<Start>();
            levelStart = start;
            if (prepare) prepare(scene);
        });
        return *start;
    }

    SceneObject* get(std::string_view name) const {
        auto it = objects.find(name);
        return it == objects.end() ? nullptr : it->second.get();
    }
    SceneObject& at(std::string_view name) const {
        SceneObject* o = get(name);
        if (!o) throw std::runtime_error("no live object " + std::string(name));
        return *o;
    }
    // The object was in the level and is gone now.
    bool gone(std::string_view name) const {
        auto it = objects.find(name);
        return it != objects.end() && it->second.expired();
    }

  private:
    void add(std::string name, SceneObject& o) { objects.emplace(std::move(name), o.ref()); }

    void populate(Scene& scene) {
        for (const FieldInfo& f : typeOf<Instruktion>()->fields) {
            if (f.name == "Player" || f.name == "Inventar") continue;
            if (f.type->kind == ValueKind::Object) {
                SceneObject& o = scene.createObject(f.name);
                add(f.name, o);
                f.set(*inst, ObjectRef(o));
            } else if (f.type->kind == ValueKind::Component) {
                SceneObject& o = scene.createObject(f.name);
                add(f.name, o);
                f.set(*inst, AnyRef(&addFitting(o, *f.type)));
            } else if (f.type->kind == ValueKind::List && f.type->element->kind == ValueKind::Component) {
                // Two entries, each on a child of an object named after the list.
                SceneObject& o = scene.createObject(f.name);
                add(f.name, o);
                ValueList entries;
                for (const char* child : {"0", "1"}) {
                    SceneObject& c = scene.createObject(child, &o);
                    add(f.name + "/" + child, c);
                    entries.emplace_back(AnyRef(&addFitting(c, *f.type->element)));
                }
                f.set(*inst, entries);
            }
        }
        add("Player", *player);
        // The two-winged gate: each wing a child with its leaf under it.
        for (const char* wing : {"Wing0", "Wing1"}) {
            SceneObject& w = scene.createObject(wing, get("Vorota"));
            SceneObject& leaf = scene.createObject("Leaf", &w);
            add(std::string("Vorota/") + wing, w);
            add(std::string("Vorota/") + wing + "/Leaf", leaf);
        }
        add("buttonCall/Knob", scene.createObject("Knob", get("buttonCall")));
        // Every registry object is drawn and carries a flare on a child of its own, after the
        // children above so that their order stays as the level starts expect.
        std::vector<std::pair<std::string, SceneObject*>> holders;
        for (auto& [name, ref] : objects)
            if (name.find('/') == std::string::npos && name != "Player")
                holders.emplace_back(name, ref.get());
        for (auto& [name, o] : holders) {
            o->addComponent<Renderer>();
            if (!o->getComponent<Animator>()) o->addComponent<Animator>();
            if (!o->getComponent<AudioSource>()) o->addComponent<AudioSource>();
            if (!o->getComponent<BoxCollider>()) o->addComponent<BoxCollider>();
            SceneObject& flare = scene.createObject("Flare", o);
            flare.addComponent<LensFlare>();
            add(name + "/Flare", flare);
        }
    }

    // A component the field accepts: its registered type when there is one.
    static Component& addFitting(SceneObject& o, const ValueType& type) {
        if (const TypeInfo* t = reflection::find(type.componentName))
            if (Component* c = o.addComponent(*t)) return *c;
        return o.addComponent<PlaceholderComponent>();
    }
};

} // namespace gloam::test
