/*
 * Keeps the poses, parent links and active state of scene objects, and attaches and messages their
 * components. Local values are what is stored; world values are computed on demand through the
 * parent chain and cached until moved() clears a whole subtree. World setters therefore convert
 * into the parent's space first and then call moved(). A change of active flag or parent
 * recomputes activeInHierarchy_ down the tree, and the engine is told only when the object's own
 * effective state flips.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {

// ---- Transform ----

void Transform::refreshWorld() const {
    if (worldValid_) return;
    if (parent_) {
        const Transform& p = parent_->transform_;
        p.refreshWorld();
        // Scale, then rotate, then offset: with an unrotated parent at x 10 and scale 2, a local x
        // of 3 lands at 10 + 2 * 3 = 16.
        worldPosition_ = p.worldPosition_ + p.worldRotation_ * Vec3::scale(p.worldScale_, localPosition_);
        worldRotation_ = p.worldRotation_ * localRotation_;
        worldScale_ = Vec3::scale(p.worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

// Call it after writing the local values, so that a watcher asking for this transform's world pose
// gets the new one. It descends even when this cache was already invalid.
void Transform::moved() {
    worldValid_ = false;
    for (auto& c : owner_.components_)
        if (c->watchesTransform_) c->onTransformChanged();
    for (SceneObject* child : children_) child->transform_.moved();
}

Vec3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    moved();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
}

// Undoes a per-axis scale. An axis scaled to zero has no inverse, so it yields 0 instead of an
// infinity or NaN.
static Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

void Transform::setPosition(Vec3 p) {
    if (parent_) {
        const Transform& pt = parent_->transform_;
        // The reverse of refreshWorld: subtract, unrotate, unscale. With that parent at x 10 and
        // scale 2, a world x of 16 becomes (16 - 10) / 2 = 3.
        localPosition_ = divide(pt.rotation().inverse() * (p - pt.position()), pt.lossyScale());
    } else {
        localPosition_ = p;
    }
    moved();
}

void Transform::setRotation(Quat r) {
    localRotation_ = (parent_ ? parent_->transform_.rotation().inverse() * r : r).normalized();
    moved();
}

// Both values are written before the single moved(), so watchers are told once and never between
// the two.
void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    if (parent_) {
        const Transform& pt = parent_->transform_;
        localPosition_ = divide(pt.rotation().inverse() * (p - pt.position()), pt.lossyScale());
        localRotation_ = (pt.rotation().inverse() * r).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = r.normalized();
    }
    moved();
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 euler, Space space) {
    const Quat q = Quat::euler(euler);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

// Swings the offset from the point and turns the object by the same rotation. Half a turn about
// the y axis around x 1 takes an object from x 3 to x -1.
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = Quat::angleAxis(degrees, axis);
    setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) { lookAlong(target - position(), worldUp); }

void Transform::lookAlong(Vec3 direction, Vec3 worldUp) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * Vec3::scale(lossyScale(), local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Walking up from the new parent finds a cycle before any link changes. The walk includes the
    // parent itself, so an object cannot go under itself either.
    for (SceneObject* p = parent; p; p = p->transform_.parent_)
        if (p == &owner_) {
            logWarn("cannot put ", owner_.name(), " under its own descendant ", parent->name());
            return;
        }
    // Read the world pose while the old parent is still linked; a later refresh would use the new
    // one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Scene& scene = owner_.scene_;
    if (parent_) std::erase(parent_->transform_.children_, &owner_);
    else std::erase(scene.roots_, &owner_);
    parent_ = parent;
    // The object joins the end of its new sibling list. A destroyed object detached without
    // keeping its pose is left out of the roots too.
    if (parent_) parent_->transform_.children_.push_back(&owner_);
    else if (!owner_.destroyed_ || keepWorldPose) scene.roots_.push_back(&owner_);
    worldValid_ = false;
    if (keepWorldPose) {
        if (parent_) {
            const Transform& pt = parent_->transform_;
            localPosition_ = divide(pt.rotation().inverse() * (worldPos - pt.position()), pt.lossyScale());
            localRotation_ = (pt.rotation().inverse() * worldRot).normalized();
            localScale_ = divide(worldScale, pt.lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    moved();
    if (owner_.destroyed_) return; // an object being torn down never wakes again
    // Moving from an active parent to an inactive one deactivates the object; moving between two
    // active ones makes no engine call.
    const bool wasActive = owner_.activeInHierarchy_;
    owner_.refreshActiveInHierarchy();
    if (wasActive != owner_.activeInHierarchy_) {
        if (owner_.activeInHierarchy_) owner_.engine().activate(owner_);
        else owner_.engine().deactivate(owner_);
    }
}

// Takes one name per pass: "Arm/Hand" looks for a child Arm, then for Hand inside it. The first
// sibling that matches is taken without backtracking, so a second Arm is not tried when the first
// has no Hand. An empty path gives null.
SceneObject* Transform::find(std::string_view path) const {
    const SceneObject* at = &owner_;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->transform_.children_)
            if (c->name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == &owner_ ? nullptr : const_cast<SceneObject*>(at);
}

bool Transform::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = &owner_; p; p = p->transform_.parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject& Transform::root() {
    SceneObject* o = &owner_;
    while (o->transform_.parent_) o = o->transform_.parent_;
    return *o;
}

// ---- SceneObject ----

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {
    key_ = detail::HandleTable<SceneObject>::instance().add(this);
}

SceneObject::~SceneObject() {
    components_.clear();
    detail::HandleTable<SceneObject>::instance().remove(key_);
}

Engine& SceneObject::engine() const { return scene_.engine(); }

void SceneObject::setLayer(int layer) {
    // Layer 40 becomes 31. Clamping comes before the comparison, so asking for 40 on layer 31 does
    // not raise the scene's count.
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    ++scene_.layerChanges_;
}

void SceneObject::refreshActiveInHierarchy() {
    const SceneObject* parent = transform_.parent_;
    activeInHierarchy_ = activeSelf_ && (!parent || parent->activeInHierarchy_);
    for (SceneObject* child : transform_.children_) child->refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || (destroyed_ && active)) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    // Under an inactive parent only the own flag changes; it takes effect once the parent becomes
    // active.
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_) engine().activate(*this);
    else engine().deactivate(*this);
}

// Object, handle and type are set and the component is in the list before awake runs, so awake can
// already look up its siblings and itself. For an object that is constructing or inactive, neither
// awake nor enabling happens here.
void SceneObject::attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.object_ = this;
    c.key_ = detail::HandleTable<Component>::instance().add(&c);
    if (!c.type_) c.type_ = reflection::find(typeid(c));
    components_.push_back(std::move(owned));
    engine().registerComponent(c);
    if (!constructing_ && activeInHierarchy_) {
        c.awoken_ = true;
        c.awake();
        engine().enableComponent(c);
    }
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto owned = type.create();
    Component* c = owned.get();
    c->type_ = &type;
    c->hooks_ = type.hooks;
    attach(std::move(owned));
    return c;
}

// Compares the exact type by address, so unlike the template overload, asking for a base type does
// not find a derived component.
Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->type_ == &type) return c.get();
    return nullptr;
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

void SceneObject::sendMessage(std::string_view operation, const Value& argument) {
    // A receiver may add or remove components: walk handles, not the list.
    std::vector<AnyRef> receivers;
    // Receivers are fixed before the first call: a component added by one of them does not get
    // this message, and one whose handle has become null is skipped.
    for (const auto& c : components_)
        if (c->type_ && c->type_->operation(operation)) receivers.emplace_back(c.get());
    for (const AnyRef& r : receivers)
        if (Component* c = r.get()) c->type_->operation(operation)->call(*c, argument);
}

void SceneObject::sendMessageUpwards(std::string_view operation, const Value& argument) {
    // The chain is recorded first, so a receiver that re-parents an object does not change who is
    // asked. The order runs from this object up to its root.
    std::vector<ObjectRef> chain;
    for (SceneObject* o = this; o; o = o->transform_.parent_) chain.emplace_back(o);
    for (const ObjectRef& r : chain)
        if (SceneObject* o = r.get()) o->sendMessage(operation, argument);
}

void SceneObject::destroy(float delaySeconds) { engine().destroy(*this, delaySeconds); }

} // namespace gloam
