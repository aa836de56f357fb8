#pragma once
// The base of every behaviour attached to a scene object. The engine calls its hooks at
// fixed moments of the frame; see ARCHITECTURE.md for the order.

#include <string>
#include <vector>

#include <array>
#include <cstdint>

#include "platform/core/frame_hooks.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace gloam {

class Collider;
struct Collision;
struct PointerEvent;
class Engine;
class SceneObject;
class Transform;
struct TypeInfo;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component gets no per-frame hooks; its sequences keep running.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type, or null for a type that was never registered.
    const TypeInfo* type() const { return type_; }
    std::string typeName() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent(bool includeInactive = false) const;
    bool compareTag(std::string_view tag) const;

    // Starts a sequence owned by this component; its first step runs before this returns.
    SequenceHandle startSequence(Sequence&& sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    bool isRunning(SequenceHandle handle) const;

    // Destroys this component at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }

    detail::HandleTable<Component>::Key handleKey() const { return key_; }

    // Hooks, public so that systems of the engine can call them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    virtual void onCollisionStay(Collision&) {}
    virtual void onCollisionExit(Collision&) {}

    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerDrag(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}

    // Called when the object or an ancestor moved, for components that asked to watch.
    virtual void onTransformChanged() {}

protected:
    // Asks for onTransformChanged (colliders push their pose to physics with it).
    void watchTransform();

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;
    friend class Transform;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyed_ = false;
    bool watchesTransform_ = false;
    FrameHooks hooks_;
    std::array<std::size_t, 3> hookIndex_{}; // place in the engine's fixed, update and late lists
    detail::HandleTable<Component>::Key key_;
};

} // namespace gloam

#include "platform/core/scene_object.h"
