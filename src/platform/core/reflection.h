#pragma once
// Every component type registers its name, a factory, its authored fields and its named
// operations, once, next to the class:
//
//   const bool registered = reflect<Door>("Door", [](TypeBuilder<Door>& t) {
//       t.field("speed", &Door::speed).field("opened", &Door::opened).op("Open", &Door::Open);
//   });
//
// Content sets fields by name; animation events, screen buttons and messages call operations by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/frame_hooks.h"
#include "platform/core/value.h"

namespace gloam {

class Component;
class Sequence;
class SceneObject;

enum class ValueKind { Bool, Int, Float, String, Vec3, Rotation, Color, Object, Component, Asset, Enum, Notification, List };
const char* valueKindName(ValueKind kind);

struct EnumEntry {
    const char* name;
    std::int32_t value;
};

// The type of an authored field, as content must write it.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    const ValueType* element = nullptr;               // List
    AssetKind asset = AssetKind::AudioClip;                 // Asset
    const char* componentName = "";                    // Component: the expected type, for messages
    bool (*accepts)(Component*) = nullptr;             // Component: does this component fit the field?
    const EnumEntry* enumEntries = nullptr;            // Enum
    std::size_t enumCount = 0;
    const char* shape = nullptr;                       // a record's own words for how it is written
    std::string describe() const;                      // "list of float", "component Collider", ...
};

// How a C++ member type maps to a ValueType. Specialise it next to a type to make it authorable:
// enums provide `static constexpr EnumEntry entries[]`; assets provide `kAssetKind`.
template <class T, class = void> struct FieldTraits;

template <> struct FieldTraits<bool> {
    static const ValueType& type() { static const ValueType t{ValueKind::Bool}; return t; }
    static Value get(bool v) { return v; }
    static bool set(bool& m, const Value& v) { return v.is<bool>() ? (m = *v.as<bool>(), true) : false; }
};
template <> struct FieldTraits<std::int32_t> {
    static const ValueType& type() { static const ValueType t{ValueKind::Int}; return t; }
    static Value get(std::int32_t v) { return v; }
    static bool set(std::int32_t& m, const Value& v) {
        return v.is<std::int32_t>() ? (m = *v.as<std::int32_t>(), true) : false;
    }
};
template <> struct FieldTraits<float> {
    static const ValueType& type() { static const ValueType t{ValueKind::Float}; return t; }
    static Value get(float v) { return v; }
    static bool set(float& m, const Value& v) {
        if (v.is<float>() || v.is<std::int32_t>()) return m = v.toFloat(), true;
        return false;
    }
};
template <> struct FieldTraits<std::string> {
    static const ValueType& type() { static const ValueType t{ValueKind::String}; return t; }
    static Value get(const std::string& v) { return v; }
    static bool set(std::string& m, const Value& v) {
        return v.is<std::string>() ? (m = *v.as<std::string>(), true) : false;
    }
};
template <> struct FieldTraits<Vec3> {
    static const ValueType& type() { static const ValueType t{ValueKind::Vec3}; return t; }
    static Value get(Vec3 v) { return v; }
    static bool set(Vec3& m, const Value& v) { return v.is<Vec3>() ? (m = *v.as<Vec3>(), true) : false; }
};
// A rotation is authored as Euler angles in degrees.
template <> struct FieldTraits<Quat> {
    static const ValueType& type() { static const ValueType t{ValueKind::Rotation}; return t; }
    static Value get(Quat v) { return v; }
    static bool set(Quat& m, const Value& v) { return v.is<Quat>() ? (m = *v.as<Quat>(), true) : false; }
};
template <> struct FieldTraits<Color> {
    static const ValueType& type() { static const ValueType t{ValueKind::Color}; return t; }
    static Value get(Color v) { return v; }
    static bool set(Color& m, const Value& v) { return v.is<Color>() ? (m = *v.as<Color>(), true) : false; }
};
template <> struct FieldTraits<ObjectRef> {
    static const ValueType& type() { static const ValueType t{ValueKind::Object}; return t; }
    static Value get(const ObjectRef& v) { return v; }
    static bool set(ObjectRef& m, const Value& v) {
        if (v.empty()) return m = nullptr, true;
        return v.is<ObjectRef>() ? (m = *v.as<ObjectRef>(), true) : false;
    }
};
template <class C> struct FieldTraits<Ref<C>> {
    static const ValueType& type() {
        static const ValueType t{ValueKind::Component, nullptr, AssetKind::AudioClip, componentTypeName(),
                                 [](Component* c) { return dynamic_cast<C*>(c) != nullptr; }};
        return t;
    }
    static Value get(const Ref<C>& v) { return AnyRef(v.get()); }
    static bool set(Ref<C>& m, const Value& v) {
        if (v.empty()) return m = nullptr, true;
        if (!v.is<AnyRef>()) return false;
        Component* c = v.as<AnyRef>()->get();
        m = Ref<C>::fromAny(c);
        return c == nullptr || m.get() != nullptr;
    }
    static const char* componentTypeName();
};
// Assets are const pointers into the catalogue; the asset type names its kind.
template <class A> struct FieldTraits<const A*, std::void_t<decltype(A::kAssetKind)>> {
    static const ValueType& type() {
        static const ValueType t{ValueKind::Asset, nullptr, A::kAssetKind};
        return t;
    }
    static Value get(const A* v) { return AssetValue{A::kAssetKind, v}; }
    static bool set(const A*& m, const Value& v) {
        if (v.empty()) return m = nullptr, true;
        auto* a = v.as<AssetValue>();
        if (!a || a->kind != A::kAssetKind) return false;
        m = static_cast<const A*>(a->asset);
        return true;
    }
};
// Enums are authored by name. Make one authorable with a function found by argument lookup:
//   inline std::span<const EnumEntry> enumEntries(RotationAxes) { return kRotationAxesNames; }
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const ValueType& type() {
        static const auto entries = enumEntries(E{});
        static const ValueType t{ValueKind::Enum, nullptr, AssetKind::AudioClip, "", nullptr, entries.data(),
                                 entries.size()};
        return t;
    }
    static Value get(E v) { return static_cast<std::int32_t>(v); }
    static bool set(E& m, const Value& v) {
        return v.is<std::int32_t>() ? (m = static_cast<E>(*v.as<std::int32_t>()), true) : false;
    }
};
template <class T> struct FieldTraits<std::vector<T>> {
    static const ValueType& type() {
        static const ValueType t{ValueKind::List, &FieldTraits<T>::type()};
        return t;
    }
    static Value get(const std::vector<T>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(FieldTraits<T>::get(e));
        return list;
    }
    static bool set(std::vector<T>& m, const Value& v) {
        auto* list = v.as<ValueList>();
        if (!list) return false;
        std::vector<T> out(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<T>::set(out[i], (*list)[i])) return false;
        m = std::move(out);
        return true;
    }
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<Value(const Component&)> get;
    std::function<bool(Component&, const Value&)> set; // false when the value has the wrong type
    bool term = false; // holds localization terms: `gloam check` looks each one up
    // A list read at fixed places wants at least this many entries. `gloam check` reports a shorter
    // one; at run time the step that needs a missing entry is skipped with a warning.
    std::size_t minEntries = 0;
};

struct OperationInfo {
    std::string name;
    bool hasArgument = false;
    ValueKind argument = ValueKind::Int; // Int, Float, Bool, String or Object
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    FrameHooks hooks;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
};

namespace reflection {
const TypeInfo* find(std::string_view name);
const TypeInfo* find(std::type_index type);
std::vector<const TypeInfo*> all();
TypeInfo& add(std::string name, std::type_index type); // used by reflect<T>
// Calls an operation by name; false (and a clear error in the log) if the type has none.
bool call(Component& target, std::string_view operation, const Value& argument = {});
// Sets a field by name; false with an error naming the type and field when unknown or mistyped.
bool set(Component& target, std::string_view field, const Value& value);
} // namespace reflection

// Starts a sequence on behalf of a component; defined with the scheduler.
void startOwnedSequence(Component& owner, Sequence&& sequence);

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M> TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using Traits = FieldTraits<std::remove_cv_t<M>>;
        info_.fields.push_back(FieldInfo{
            std::move(name), &Traits::type(),
            [member](const Component& c) -> Value { return Traits::get(static_cast<const T&>(c).*member); },
            [member](Component& c, const Value& v) { return Traits::set(static_cast<T&>(c).*member, v); }});
        return *this;
    }
    // A process-wide static of the class, read and written by name through any of its components.
    template <class M> TypeBuilder& staticField(std::string name, M* variable) {
        using Traits = FieldTraits<std::remove_cv_t<M>>;
        info_.fields.push_back(FieldInfo{std::move(name), &Traits::type(),
                                         [variable](const Component&) -> Value { return Traits::get(*variable); },
                                         [variable](Component&, const Value& v) { return Traits::set(*variable, v); }});
        return *this;
    }

    // A text field that names a localization term (or a list of them), not a text itself.
    template <class C, class M> TypeBuilder& term(std::string name, M C::*member) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "a term field is a string or a list of strings");
        field(std::move(name), member);
        info_.fields.back().term = true;
        return *this;
    }

    // The field registered last is a list that must have at least `n` entries (see FieldInfo).
    TypeBuilder& atLeast(std::size_t n) {
        info_.fields.back().minEntries = n;
        return *this;
    }

    template <class C, class R> TypeBuilder& op(std::string name, R (C::*fn)()) {
        addOp(std::move(name), false, ValueKind::Int, [fn](T& self, const Value&) { return (self.*fn)(); });
        return *this;
    }
    template <class C, class R, class A> TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        addOp(std::move(name), true, argumentKind<Arg>(),
              [fn](T& self, const Value& v) { return (self.*fn)(convertArgument<Arg>(v)); });
        return *this;
    }

private:
    template <class F> void addOp(std::string name, bool hasArg, ValueKind kind, F f) {
        info_.operations.push_back(OperationInfo{std::move(name), hasArg, kind, [f](Component& c, const Value& v) {
                                                     T& self = static_cast<T&>(c);
                                                     // A sequence is started; any other result is
                                                     // dropped, as events and buttons have no use for it.
                                                     if constexpr (std::is_same_v<decltype(f(self, v)), Sequence>)
                                                         startOwnedSequence(self, f(self, v));
                                                     else
                                                         static_cast<void>(f(self, v));
                                                 }});
    }
    template <class A> static constexpr ValueKind argumentKind() {
        if constexpr (std::is_same_v<A, bool>) return ValueKind::Bool;
        else if constexpr (std::is_integral_v<A>) return ValueKind::Int;
        else if constexpr (std::is_floating_point_v<A>) return ValueKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ValueKind::String;
        else return ValueKind::Object;
    }
    template <class A> static A convertArgument(const Value& v) {
        if constexpr (std::is_same_v<A, bool>) return v.toBool();
        else if constexpr (std::is_integral_v<A>) return static_cast<A>(v.toInt());
        else if constexpr (std::is_floating_point_v<A>) return static_cast<A>(v.toFloat());
        else if constexpr (std::is_same_v<A, std::string>) return v.is<std::string>() ? *v.as<std::string>() : v.toString();
        else if constexpr (std::is_same_v<A, ObjectRef>) return v.is<ObjectRef>() ? *v.as<ObjectRef>() : ObjectRef{};
        else {
            static_assert(std::is_same_v<A, SceneObject*>, "operation arguments: bool, int, float, string, object");
            return v.is<ObjectRef>() ? v.as<ObjectRef>()->get() : nullptr;
        }
    }

    TypeInfo& info_;
};

template <class T, class F> bool reflect(std::string name, F&& describe) {
    TypeInfo& info = reflection::add(std::move(name), typeid(T));
    info.create = [] { return std::make_unique<T>(); };
    info.hooks = frameHooksOf<T>();
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

template <class T> const TypeInfo* typeOf() { return reflection::find(typeid(T)); }

template <class C> const char* FieldTraits<Ref<C>>::componentTypeName() {
    const TypeInfo* t = typeOf<C>();
    return t ? t->name.c_str() : "component";
}

} // namespace gloam
