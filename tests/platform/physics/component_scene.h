#pragma once
// Small scenes built in code through the physics components, stepped one fixed step a frame.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gloam::test {

// Writes down every physics callback of its object: one entry per call, with the other side.
class ContactLog : public Component {
  public:
    struct Entry {
        std::string what;  // "trigger enter", "collision stay", ...
        std::string other; // the other side's object name
        std::string tag;   // ... and tag
        int step = 0;      // the fixed step it came in
        Collision collision;
    };
    std::vector<Entry> entries;

    int count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.what == what;
        return n;
    }
    const Entry* first(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

    void onTriggerEnter(Collider& c) override { note("trigger enter", c); }
    void onTriggerStay(Collider& c) override { note("trigger stay", c); }
    void onTriggerExit(Collider& c) override { note("trigger exit", c); }
    void onCollisionEnter(Collision& c) override { note("collision enter", *c.collider, &c); }
    void onCollisionStay(Collision& c) override { note("collision stay", *c.collider, &c); }
    void onCollisionExit(Collision& c) override { note("collision exit", *c.collider, &c); }

  private:
    void note(const char* what, Collider& other, const Collision* c = nullptr) {
        const int step = static_cast<int>(engine().time().time() / Time::kFixedStep + 0.5);
        entries.push_back({what, other.object().name(), other.object().tag(), step, c ? *c : Collision{}});
    }
};

struct ComponentScene {
    Engine engine;

    Scene& scene() { return engine.scene(); }
    Physics& physics() { return engine.physics(); }

    SceneObject& object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(const std::string& name, Vec3 centre, Vec3 size, int layer = 0) {
        SceneObject& o = object(name, centre);
        o.setLayer(layer);
        auto& b = o.addComponent<BoxCollider>();
        b.size = size;
        return b;
    }
    BoxCollider& trigger(const std::string& name, Vec3 centre, Vec3 size) {
        BoxCollider& b = box(name, centre, size);
        b.isTrigger = true;
        return b;
    }
    // A 100 x 100 floor with its top at y = 0.
    BoxCollider& floor(const std::string& name = "Floor", float size = 100) {
        BoxCollider& b = box(name, {0, -0.5f, 0}, {size, 1, size});
        b.walkable = true;
        return b;
    }
    // A capsule character 1.8 tall, radius 0.4, its feet at `feet`.
    CharacterController& character(const std::string& name, Vec3 feet, const std::string& tag = "Untagged") {
        SceneObject& o = object(name, feet);
        o.setTag(tag);
        auto& c = o.addComponent<CharacterController>();
        c.radius = 0.4f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        return c;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(Time::kFixedStep);
    }
};

// Moves its character controller by a fixed velocity every physics step, with a little gravity.
class Walker : public Component {
  public:
    Vec3 velocity;
    CollisionFlags lastFlags = kCollidedNone;
    void fixedUpdate() override {
        if (auto* c = getComponent<CharacterController>())
            lastFlags = c->move((velocity + Vec3{0, -2, 0}) * engine().time().fixedDeltaTime());
    }
};

} // namespace gloam::test
