#pragma once
// A scene object: name, tag, layer, active flag, a transform in a hierarchy, and components.
// The scene owns its objects; an object owns its components. Nobody else deletes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/value.h"

namespace gloam {

class Component;
class Engine;
class Scene;
class SceneObject;
struct TypeInfo;

enum class Space { Self, World };

// Local position, rotation and scale under an ordered parent; world values are derived and cached.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat r);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    // Faces along a direction; a zero direction keeps the current rotation.
    void lookAlong(Vec3 direction, Vec3 worldUp = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    SceneObject* parent() const { return parent_; }
    // Re-parents (to the root with nullptr), keeping the world pose unless told otherwise.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A descendant by a path of names ("Arm/Hand"), inactive ones included.
    SceneObject* find(std::string_view path) const;
    bool isChildOf(const SceneObject& ancestor) const;
    SceneObject& root();

    SceneObject& object() const { return owner_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void moved(); // invalidates cached world values of the subtree and tells its watchers
    void refreshWorld() const;

    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable bool worldValid_ = false;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
};

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;
    ObjectRef ref() const { return ObjectRef(this); }

    template <class T> T& addComponent() {
        auto owned = std::make_unique<T>();
        T& c = *owned;
        c.hooks_ = frameHooksOf<T>();
        attach(std::move(owned));
        return c;
    }
    Component* addComponent(const TypeInfo& type);

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponent(std::string_view typeName) const;
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (SceneObject* child : transform_.children())
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (SceneObject* child : transform_.children()) child->getComponentsInChildren(out, includeInactive);
    }
    // Searches this object and its ancestors.
    template <class T> T* getComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->transform_.parent())
            if (includeInactive || o->activeInHierarchy_)
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that has it.
    void sendMessage(std::string_view operation, const Value& argument = {});
    // ... of this object and of every ancestor.
    void sendMessageUpwards(std::string_view operation, const Value& argument = {});

    // Destroyed at the end of the frame (or after a delay in seconds); asking twice is harmless.
    void destroy(float delaySeconds = 0);
    bool destroyed() const { return destroyed_; }

    // Internal to the engine.
    detail::HandleTable<SceneObject>::Key handleKey() const { return key_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy(); // after a change of the own flag or of the parent

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;       // destroy requested or done
    bool constructing_ = false;    // built by a loader: lifecycle starts when the load is complete
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    detail::HandleTable<SceneObject>::Key key_;
};

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent(bool includeInactive) const {
    return object_->getComponentInParent<T>(includeInactive);
}

} // namespace gloam
