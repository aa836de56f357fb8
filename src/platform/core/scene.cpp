/*
 * Creates the objects of a scene, copies object trees and searches by name, path or tag. The scene
 * owns its objects through objects_, while roots_ and the parent and child links are plain
 * pointers into it. Copying takes two passes under one Engine::Construction: first the whole tree
 * of objects and components, then the field values, with references re-pointed through the maps
 * filled by the first pass. The searches skip objects that are inactive in the hierarchy.
 */
#include "platform/core/scene.h"

#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {
    // Room for 256 pointers up front, not a limit. Growing past it moves only the unique_ptrs, so
    // references to the objects stay valid.
    objects_.reserve(256);
}

Scene::~Scene() {
    // Free children before parents so that nothing points at a freed parent.
    while (!objects_.empty()) objects_.pop_back();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    // Objects of a scene that is not current yet, or built inside a construction, wait.
    const bool current = engine_.scene_.get() == this;
    // Both cases mark the object as waiting, but only one in the current scene is also queued with
    // the engine here.
    if (engine_.constructing() || !current) {
        o.constructing_ = true;
        if (current) engine_.constructed_.push_back(&o);
    }
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    // Comes after the linking, as an object's activity in the hierarchy depends on its parents.
    o.refreshActiveInHierarchy();
    return o;
}

namespace {

// Copies a template's objects, then its field values with references re-pointed to the copy.
class Cloner {
public:
    explicit Cloner(Scene& scene) : scene_(scene) {}

    SceneObject& copyTree(const SceneObject& from, SceneObject* parent) {
        SceneObject& to = scene_.createObject(from.name(), parent);
        objects_[&from] = &to;
        to.setTag(from.tag());
        to.setLayer(from.layer());
        to.setActive(from.activeSelf());
        to.transform().setLocalPosition(from.transform().localPosition());
        to.transform().setLocalRotation(from.transform().localRotation());
        to.transform().setLocalScale(from.transform().localScale());
        for (const auto& c : from.components()) {
            // Without a TypeInfo there is no factory or field list to copy with. The component
            // gets no entry in components_, so a reference to it from the copied tree keeps
            // pointing at the original.
            if (!c->type()) {
                logWarn("cannot copy a component of unregistered type on ", from.name());
                continue;
            }
            Component* copy = to.addComponent(*c->type());
            copy->setEnabled(c->enabled());
            components_[c.get()] = copy;
        }
        // The map entries are made before this recursion and stay for all of it, so by the time
        // the outermost call returns, each object of the tree has one.
        for (SceneObject* child : from.transform().children()) copyTree(*child, &to);
        return to;
    }

    // Must wait until the whole tree is copied: a field on the root may refer to a child that
    // copyTree reaches last, and remap() could not find its copy any sooner.
    void copyFields() {
        for (auto& [from, to] : components_)
            for (const FieldInfo& f : from->type()->fields) {
                Value v = f.get(*from);
                remap(v);
                f.set(*to, v);
            }
    }

private:
    // Null references and those leading outside the template are not in the maps and stay as they
    // are. Lists are walked at any depth, so the targets in a notification's [target, operation,
    // argument] triples move to the copy too.
    void remap(Value& v) {
        if (auto* o = v.as<ObjectRef>()) {
            if (auto it = objects_.find(o->get()); it != objects_.end()) *o = ObjectRef(it->second);
        } else if (auto* c = v.as<AnyRef>()) {
            if (auto it = components_.find(c->get()); it != components_.end()) *c = AnyRef(it->second);
        } else if (auto* list = v.as<ValueList>()) {
            for (Value& e : *list) remap(e);
        }
    }

    Scene& scene_;
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // Held to the end of the function, so the new objects are still under construction while their
    // fields are filled in.
    Engine::Construction construction(engine_);
    Cloner cloner(*this);
    SceneObject& copy = cloner.copyTree(original, parent);
    copy.setName(original.name() + "(Clone)");
    cloner.copyFields();
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    Engine::Construction construction(engine_);
    Cloner cloner(*this);
    SceneObject& copy = cloner.copyTree(original, parent);
    copy.setName(original.name() + "(Clone)");
    // Overrides the root pose that copyTree took from the original; the children keep their copied
    // local transforms.
    copy.transform().setPositionAndRotation(position, rotation);
    cloner.copyFields();
    return copy;
}

// Without a slash the name may match at any depth, and the first match in objects_ wins. With one,
// "Room/Door/Handle" looks for roots named "Room" and asks each for "Door/Handle", going on to the
// next root of that name if the rest is not found or is inactive.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (SceneObject* r : roots_)
            if (r->activeInHierarchy() && r->name() == rootName)
                if (SceneObject* o = r->transform().find(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy())
                    return o;
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->compareTag(tag)) return o.get();
    return nullptr;
}

// Same test as findWithTag, with matches in the order of objects_; the result is empty when
// nothing matches.
std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->compareTag(tag)) out.push_back(o.get());
    return out;
}

} // namespace gloam
