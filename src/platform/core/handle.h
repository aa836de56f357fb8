#pragma once
// Weak references to objects and components: an index plus a generation, looked up at
// each use, null once the target is destroyed. The table is process-wide and never freed,
// so a handle kept in a static (a saved pose, a registry entry) stays safe across scenes.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace gloam {

class SceneObject;
class Component;

namespace detail {

template <class T> class HandleTable {
public:
    struct Key {
        std::uint32_t index = 0;
        std::uint32_t generation = 0; // 0 is never issued: a default key is null
    };

    static HandleTable& instance() {
        static HandleTable* table = new HandleTable; // outlives every static that holds a handle
        return *table;
    }

    Key add(T* target) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.target = target;
        return {index, s.generation};
    }

    void remove(Key key) {
        if (key.index >= slots_.size() || slots_[key.index].generation != key.generation) return;
        Slot& s = slots_[key.index];
        s.target = nullptr;
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(key.index);
    }

    T* get(Key key) const {
        if (key.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[key.index];
        return s.generation == key.generation ? s.target : nullptr;
    }

private:
    struct Slot {
        T* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace detail

// A weak reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const SceneObject* object);
    ObjectRef(const SceneObject& object) : ObjectRef(&object) {}

    SceneObject* get() const { return detail::HandleTable<SceneObject>::instance().get(key_); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    // Was bound to an object that has since been destroyed.
    bool expired() const { return key_.generation != 0 && get() == nullptr; }
    bool operator==(const SceneObject* o) const { return get() == o; }

private:
    detail::HandleTable<SceneObject>::Key key_;
};

// A weak, typed reference to a component. The type is checked once, when it is bound.
class AnyRef {
public:
    AnyRef() = default;
    AnyRef(std::nullptr_t) {}
    AnyRef(const Component* component);

    Component* get() const { return detail::HandleTable<Component>::instance().get(key_); }
    explicit operator bool() const { return get() != nullptr; }
    // Was bound to a component that has since been destroyed.
    bool expired() const { return key_.generation != 0 && get() == nullptr; }

private:
    detail::HandleTable<Component>::Key key_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* component) : ref_(component) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U& component) : ref_(&component) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ref_(other.get()) {}

    // Binds to any component if it is a T; otherwise the reference stays null.
    static Ref fromAny(Component* component) {
        Ref r;
        r.ref_ = AnyRef(dynamic_cast<T*>(component));
        return r;
    }

    T* get() const { return static_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    AnyRef ref_;
};

} // namespace gloam
