#pragma once
// A small level for the trigger volumes: the player (a character capsule tagged "Player") and
// other bodies that can be walked into a volume, 2 m trigger boxes standing on the ground, and
// the controllers, sources and clips the volumes start. Frames are 0.02 s, one physics step each.
// Statics are reset around every level.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace gloam::test {

inline constexpr float kFrame = 0.02f;

// Stands in for the animals, whose classes the volumes reach only through the names of their
// fields and operations.
class CreatureProbe : public Component {
  public:
    bool TimeToDie = false; // the dog's
    bool Active = false;    // the raven's
    bool pointGo = false;   // the wolf's
};

// The dog is woken by its registered type name: the real class when it is in the build, else a
// stand-in registered under that name.
const TypeInfo& dogType();

struct VolumeLevel {
    Engine engine;
    ControllerDesc controllerDesc;
    AudioClipDesc scream{"scream", 2, "", ""};
    SceneObject* player = nullptr;
    std::vector<ObjectRef> movers; // what walks or flies into the volumes
    ObjectRef lastVolume;

    VolumeLevel() {
        resetAllStatics();
        controllerDesc.name = "volume test controller";
        for (const char* p : {"num", "active", "open"})
            controllerDesc.parameters.push_back({p, ParameterType::Bool, false});
        controllerDesc.states.push_back({"Still", "", 1, {}, {}});
        controllerDesc.defaultState = "Still";
        player = &body("Player", "Player");
    }
    ~VolumeLevel() { resetAllStatics(); }
    VolumeLevel(const VolumeLevel&) = delete;
    VolumeLevel& operator=(const VolumeLevel&) = delete;

    // A body that can walk into volumes, parked away from them.
    SceneObject& body(const char* name, const char* tag) {
        SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        auto& capsule = o.addComponent<CharacterController>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        movers.push_back(o.ref());
        park(o);
        return o;
    }
    // A small ball without gravity: a thrown object.
    SceneObject& ball(const char* name) {
        SceneObject& o = engine.scene().createObject(name);
        o.addComponent<SphereCollider>().radius = 0.2f;
        o.addComponent<Rigidbody>().useGravity = false;
        movers.push_back(o.ref());
        park(o);
        return o;
    }
    // A 2 m trigger box on the ground at x, carrying the volume.
    template <class T> T& volume(const char* name = "Volume", float x = 0) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition({x, 1, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        lastVolume = o.ref();
        return o.addComponent<T>();
    }
    // A plain object of the level, away from the volumes.
    SceneObject& thing(const char* name, bool active = true) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition({30, 0, 30});
        o.setActive(active);
        return o;
    }
    Animator& controller(const char* name, bool enabled = true) {
        auto& a = thing(name).addComponent<Animator>();
        a.controller = &controllerDesc;
        a.setEnabled(enabled);
        return a;
    }
    AudioSource& speaker(const char* name) { return thing(name).addComponent<AudioSource>(); }
    CreatureProbe& creature(const char* name) { return thing(name).addComponent<CreatureProbe>(); }

    // Puts the body inside the volume at x, for one frame.
    void enter(SceneObject& who, float x = 0) {
        who.transform().setPosition({x, who.getComponent<CharacterController>() ? 0.0f : 1.0f, 0});
        step();
    }
    void leave(SceneObject& who) {
        park(who);
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }
    // Each body has a place of its own, away from the volumes and from the others.
    void park(SceneObject& who) {
        float lane = 0;
        for (std::size_t i = 0; i < movers.size(); ++i)
            if (movers[i] == &who) lane = 5.0f * static_cast<float>(i);
        who.transform().setPosition({-40, 0, lane});
    }

    // One-shots of the clip started so far.
    int played(std::string_view clip) {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }
    static bool live(const ObjectRef& o) { return o.get() != nullptr; }
    // An object by name, active or not.
    SceneObject* object(std::string_view name) {
        for (const auto& o : engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }

    // What the player could notice of the level: every object's state, place and parent, every
    // component's switch and its reflected flags and numbers (the controllers' parameters too),
    // the world-state flags and statics, the sounds started and the sequences running. Bodies
    // that walk are left out of the places.
    std::string observed();
};

} // namespace gloam::test
