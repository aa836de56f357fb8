#pragma once
// A scene: the objects of one level, in creation order, with their roots in sibling order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gloam {

class Engine;
class SceneObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Index in the build list, -1 for a scene loaded by name only.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    // A new object at the origin, under `parent` or at the root. While the engine is
    // constructing (a load or an instantiation), its lifecycle waits until construction ends.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` with its children and components; references inside the copy are
    // re-pointed to the copy. Its awake and onEnable run before this returns.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    // Active objects only. A name may be a path from a root: "Canvas/Slots/Slot1".
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object, in creation order (destroyed ones are gone at the end of their frame).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // Counts changes of its objects' layers, so physics need not look at every object's.
    std::uint64_t layerChanges() const { return layerChanges_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneObject;

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::uint64_t layerChanges_ = 0;
};

} // namespace gloam

#include "platform/core/scene_object.h"

namespace gloam {

template <class T> T* Scene::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
            if (T* t = o->getComponent<T>(); t && (includeInactive || t->enabled())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
        if (!o->destroyed() && (includeInactive || o->activeInHierarchy())) o->getComponents(out);
    return out;
}

} // namespace gloam
