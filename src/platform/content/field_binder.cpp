/*
 * Converts authored JSON values into typed field values, led by the type of the field. convert
 * packs the file, path and scope into an At, and value picks a handler by the type's kind; lists
 * call value again for each element, and notifications go through listener and argument. Plain
 * scalars are read by a ContentReader, while references are classified first and then looked up
 * among the built objects or in the asset catalogue. A handler that cannot convert gives an empty
 * optional, and problems go to the shared error list. The built objects and the error list are
 * held by reference and must outlive the binder.
 */
#include "platform/content/field_binder.h"

#include "platform/content/content_reader.h"
#include "platform/content/content_ref.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace gloam {
namespace {

// The result has lost its type, so it has to be kept together with the kind it was looked up by,
// as AssetValue does.
const void* findAsset(const AssetCatalogue& assets, AssetKind kind, std::string_view name) {
    switch (kind) {
    case AssetKind::AudioClip:
        return assets.clip(name);
    case AssetKind::Material:
        return assets.material(name);
    case AssetKind::Sprite:
        return assets.sprite(name);
    case AssetKind::Controller:
        return assets.controller(name);
    case AssetKind::Mesh:
        return assets.mesh(name);
    case AssetKind::Animation:
        return assets.animation(name);
    }
    return nullptr;
}

// Falls back to the default file name, so that a message about a missing asset still names a file
// when the catalogue has none.
std::string assetsFile(const AssetCatalogue& assets) {
    return assets.file().empty() ? std::string(AssetCatalogue::kFile) : assets.file();
}

// "component Collider" reads badly when the expected type was never registered by name.
std::string componentWanted(const ValueType& type) {
    // The name may be null, and building a std::string from a null pointer is undefined.
    const std::string name = type.componentName ? type.componentName : "";
    return name.empty() || name == "component" ? std::string("component of the field's type")
                                               : name + " component";
}

// Searches the components in order and takes the first match; those without a type are skipped. It
// does not tell which component matched, so listener stores the whole object as the target.
const OperationInfo* operationOn(const SceneObject& o, std::string_view name) {
    for (const auto& c : o.components())
        if (c->type())
            if (const OperationInfo* op = c->type()->operation(name)) return op;
    return nullptr;
}

} // namespace

// The return type converts to any std::optional, so a handler can report and give up in one return
// statement.
std::nullopt_t FieldBinder::fail(const At& at, std::string message) {
    errors_.add(at.file, at.path, std::move(message));
    return std::nullopt;
}

std::nullopt_t FieldBinder::expected(const At& at, const ContentValue& v, std::string_view what) {
    return fail(at, cat("expected ", what, ", got ", v.describe()));
}

std::optional<Value> FieldBinder::convert(const ContentValue& v, const ValueType& type,
                                          const std::string& file, const std::string& path, int scope) {
    // At keeps a reference to the file name, so the string must live until the conversion is done.
    // Nested values get their own path but share this file and scope.
    return value(v, type, At{file, path, scope});
}

std::optional<Value> FieldBinder::value(const ContentValue& v, const ValueType& type, const At& at) {
    // Builds a reader only for the kinds that need one, at the same file and path, so its reports
    // land where the others do.
    auto reader = [&] { return ContentReader(v, at.file, at.path, errors_); };
    switch (type.kind) {
    case ValueKind::Bool:
        if (auto b = reader().asBool()) return Value(*b);
        return std::nullopt;
    case ValueKind::Int:
        return integer(v, at);
    case ValueKind::Float:
        if (auto f = reader().asFloat()) return Value(*f);
        return std::nullopt;
    case ValueKind::String:
        return text(v, at);
    case ValueKind::Vec3:
        if (auto p = reader().asVec3()) return Value(*p);
        return std::nullopt;
    case ValueKind::Rotation: {
        // For a value that is not an array this is an empty one. The size is tested before any
        // element is touched, so the order of the conditions below matters.
        const auto& a = v.asArray();
        if (v.isArray() && a.size() == 3 && a[0].isNumber() && a[1].isNumber() && a[2].isNumber())
            return Value(Quat::euler(static_cast<float>(a[0].asNumber()), static_cast<float>(a[1].asNumber()),
                                     static_cast<float>(a[2].asNumber())));
        return expected(at, v, "Euler angles [x, y, z] in degrees");
    }
    case ValueKind::Color:
        if (auto c = reader().asColor()) return Value(*c);
        return std::nullopt;
    case ValueKind::Object:
        return object(v, at);
    case ValueKind::Component:
        return component(v, type, at);
    case ValueKind::Asset:
        return asset(v, type, at);
    case ValueKind::Enum:
        return enumName(v, type, at);
    case ValueKind::Notification:
        return notification(v, at);
    case ValueKind::List:
        // Comes back to this function for each element, so lists of lists work too.
        return list(v, type, at);
    }
    // Reached by a kind that has no case above; the field is reported rather than skipped
    // silently.
    return fail(at, "a field of a type content cannot write");
}

std::optional<Value> FieldBinder::integer(const ContentValue& v, const At& at) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Whole numbers that do not fit 32 bits get a message with the range: 2147483648 is refused
    // here. 2.5 is not whole and "3" is not a number, so both go on to asInt. The isNumber test
    // comes first because asNumber gives 0 for other kinds.
    if (v.isNumber() && std::floor(v.asNumber()) == v.asNumber() &&
        (v.asNumber() < kMin || v.asNumber() > kMax))
        return expected(at, v, "an integer from -2147483648 to 2147483647");
    ContentReader r(v, at.file, at.path, errors_);
    if (auto i = r.asInt()) return Value(static_cast<std::int32_t>(*i));
    return std::nullopt;
}

std::optional<Value> FieldBinder::text(const ContentValue& v, const At& at) {
    if (!v.isString()) return expected(at, v, "a string");
    // String fields are classified too, so a reference written into one is reported instead of
    // being kept as text. The result is the classified target and not the raw string, which is how
    // "@@home" arrives as "@home".
    const ContentRef ref = classifyRef(v.asString());
    switch (ref.kind) {
    case ContentRef::Kind::Text:
        return Value(ref.target);
    case ContentRef::Kind::Object:
        // Adds one '@' to the authored string: for "@door1" the message suggests "@@door1".
        return fail(at, cat("expected a string, got the reference ", v.describe(), " (write \"@",
                            v.asString(), "\" for text that starts with '@')"));
    case ContentRef::Kind::Asset:
        return fail(
            at, cat("expected a string, got the ", assetKindName(ref.asset), " reference ", v.describe()));
    case ContentRef::Kind::Invalid:
        return fail(at, ref.error);
    }
    return std::nullopt;
}

std::optional<Value> FieldBinder::enumName(const ContentValue& v, const ValueType& type, const At& at) {
    // Names must match exactly, including case. When none does, the message lists the accepted
    // names in the order of the type's entries.
    if (v.isString())
        for (std::size_t i = 0; i < type.enumCount; ++i)
            if (v.asString() == type.enumEntries[i].name) return Value(type.enumEntries[i].value);
    std::string names;
    for (std::size_t i = 0; i < type.enumCount; ++i)
        names += cat(i == 0 ? "\"" : ", \"", type.enumEntries[i].name, '"');
    return expected(at, v, names.empty() ? std::string("a name") : "one of " + names);
}

// Callers must pass a valid `component` pointer. It is written only once the object has been
// found: null for a reference to the object itself, otherwise the built component. A null return
// means the reference cannot be used, and callers add no report of their own.
SceneObject* FieldBinder::resolve(const ContentRef& ref, const At& at, Component** component) {
    if (ref.kind == ContentRef::Kind::Invalid) {
        fail(at, ref.error);
        return nullptr;
    }
    const ResolvedRef r = resolveObjectRef(built_.desc, ref, at.scope);
    if (!r.ok()) {
        fail(at, r.error);
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(r.object);
    // An object can be in the description and still not have been built, so finding its index is
    // not enough.
    SceneObject* o = index < built_.objects.size() ? built_.objects[index] : nullptr;
    if (!o) {
        fail(at, cat('"', ref.target, "\" was not built"));
        return nullptr;
    }
    *component = nullptr;
    // The index comes from the description, so the built components must have a row for each
    // described object and a slot for each described component, with null for those not made.
    if (r.component >= 0) {
        // A component whose type is unknown was not made; that is reported where it is written.
        *component = built_.components[index][static_cast<std::size_t>(r.component)];
        if (!*component) return nullptr;
    }
    return o;
}

std::optional<Value> FieldBinder::object(const ContentValue& v, const At& at) {
    if (v.isNull()) return Value();
    const ContentRef ref = classifyRef(v.isString() ? v.asString() : std::string());
    // An invalid reference such as "@a//b" passes this test on purpose of its kind: resolve
    // reports it with the more exact message from classifyRef.
    if (!v.isString() || ref.kind == ContentRef::Kind::Text || ref.kind == ContentRef::Kind::Asset)
        return expected(at, v, "an object reference (\"@id\" or \"@path\") or null");
    // An object field cannot hold a component, so "@door1#DoorsSave" is refused before the lookup.
    // This also means resolve leaves `c` null below.
    if (!ref.component.empty())
        return expected(at, v, "an object reference (\"@id\" or \"@path\", without '#')");
    Component* c = nullptr;
    SceneObject* o = resolve(ref, at, &c);
    if (!o) return std::nullopt;
    return Value(ObjectRef(o));
}

std::optional<Value> FieldBinder::component(const ContentValue& v, const ValueType& type, const At& at) {
    if (v.isNull()) return Value();
    const ContentRef ref = classifyRef(v.isString() ? v.asString() : std::string());
    if (!v.isString() || ref.kind == ContentRef::Kind::Text || ref.kind == ContentRef::Kind::Asset)
        return expected(at, v, "a component reference (\"@id#Type\" or \"@id\") or null");
    // A type without an accepts function takes any component.
    auto fits = [&](Component* c) { return !type.accepts || type.accepts(c); };
    Component* c = nullptr;
    SceneObject* o = resolve(ref, at, &c);
    if (!o) return std::nullopt;
    // A component named after '#' is checked but never swapped for another one on the same object
    // that would fit.
    if (c) {
        if (!fits(c))
            return fail(at, cat("expected a ", componentWanted(type), ", got ", v.describe(), " (a ",
                                c->typeName(), ')'));
        return Value(AnyRef(c));
    }
    // "@door" alone: the first of its components that fits the field.
    for (const auto& candidate : o->components())
        if (fits(candidate.get())) return Value(AnyRef(candidate.get()));
    return fail(at, cat('"', ref.target, "\" has no ", componentWanted(type)));
}

std::optional<Value> FieldBinder::asset(const ContentValue& v, const ValueType& type, const At& at) {
    // Null is a valid choice here; the value still carries the field's asset kind, with no asset
    // behind it.
    if (v.isNull()) return Value(AssetValue{type.asset, nullptr});
    const std::string wanted = cat("a reference \"", assetPrefix(type.asset), ":name\" or null");
    if (!v.isString()) return expected(at, v, wanted);
    const ContentRef ref = classifyRef(v.asString());
    // Checked before the kind, so that "clip:" is reported as lacking a name instead of as the
    // wrong sort of value.
    if (ref.kind == ContentRef::Kind::Invalid) return fail(at, ref.error);
    // The kind has to match as well: "clip:rust" in a material field is refused without a lookup,
    // even if a clip of that name exists.
    if (ref.kind != ContentRef::Kind::Asset || ref.asset != type.asset) return expected(at, v, wanted);
    const void* found = findAsset(built_.assets, ref.asset, ref.target);
    if (!found)
        return fail(
            at, cat("no ", assetKindName(ref.asset), " \"", ref.target, "\" in ", assetsFile(built_.assets)));
    return Value(AssetValue{ref.asset, found});
}

std::optional<Value> FieldBinder::notification(const ContentValue& v, const At& at) {
    // Null stands for no listeners, the same as an empty array.
    if (v.isNull()) return Value(ValueList{});
    if (!v.isArray())
        return expected(at, v, "a list of listeners [{\"target\": \"@id\", \"operation\": \"Name\"}]");
    ValueList out;
    // A failed listener does not end the loop, so the ones after it are still checked and
    // reported. The flag then drops the whole list, so that no field ends up with just some of its
    // listeners.
    bool ok = true;
    const auto& items = v.asArray();
    for (std::size_t i = 0; i < items.size() && !errors_.full(); ++i) {
        if (auto l = listener(items[i], At{at.file, jsonPathIndex(at.path, i), at.scope}))
            out.push_back(std::move(*l));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return Value(std::move(out));
}

// Builds a list of three items in fixed order: the target, the operation's name and the argument.
// The argument is an empty Value when none was written.
std::optional<Value> FieldBinder::listener(const ContentValue& v, const At& at) {
    if (!v.isObject())
        return expected(at, v,
                        "a listener {\"target\": \"@id\", \"operation\": \"Name\", \"argument\": ...}");
    bool ok = true;
    // Unknown and missing fields are all collected before giving up. The early return after both
    // loops is also what makes `target` and `operation` non-null from there on.
    for (const ContentMember& m : v.asObject())
        if (m.key != "target" && m.key != "operation" && m.key != "argument") {
            fail(At{at.file, jsonPathKey(at.path, m.key), at.scope}, cat("unknown field \"", m.key, '"'));
            ok = false;
        }
    const ContentValue* target = v.find("target");
    const ContentValue* operation = v.find("operation");
    for (const char* key : {"target", "operation"})
        if (!v.find(key)) {
            fail(at, cat("missing field \"", key, '"'));
            ok = false;
        }
    if (!ok) return std::nullopt;

    const At targetAt{at.file, jsonPathKey(at.path, "target"), at.scope};
    const ContentRef ref = classifyRef(target->isString() ? target->asString() : std::string());
    if (!target->isString() || ref.kind == ContentRef::Kind::Text || ref.kind == ContentRef::Kind::Asset)
        return expected(targetAt, *target, "a reference \"@id\" or \"@id#Type\"");
    Component* c = nullptr;
    SceneObject* o = resolve(ref, targetAt, &c);
    if (!o) return std::nullopt;

    const At opAt{at.file, jsonPathKey(at.path, "operation"), at.scope};
    if (!operation->isString() || operation->asString().empty())
        return expected(opAt, *operation, "an operation's name");
    const std::string& name = operation->asString();
    // With "@id#Type" only that component is asked for the operation, and one without a type has
    // none. With "@id" alone every component of the object may supply it.
    const OperationInfo* op = c ? (c->type() ? c->type()->operation(name) : nullptr) : operationOn(*o, name);
    if (!op) {
        if (c) return fail(opAt, cat(c->typeName(), " has no operation ", name));
        return fail(opAt, cat('"', o->name(), "\" has no component with an operation ", name));
    }

    Value arg;
    // Needs the operation found above, since its declaration decides how the argument is read. A
    // written null counts as present, so it is refused for an operation that takes no argument.
    if (const ContentValue* a = v.find("argument")) {
        auto converted = argument(*a, op, name, At{at.file, jsonPathKey(at.path, "argument"), at.scope});
        if (!converted) return std::nullopt;
        arg = std::move(*converted);
    }
    // The target keeps the form it was written in: a component when one was named, otherwise the
    // object.
    Value targetValue = c ? Value(AnyRef(c)) : Value(ObjectRef(o));
    return Value(ValueList{std::move(targetValue), Value(name), std::move(arg)});
}

std::optional<Value> FieldBinder::argument(const ContentValue& v, const OperationInfo* op,
                                           const std::string& opName, const At& at) {
    if (!op->hasArgument) return fail(at, cat(opName, " takes no argument"));
    ContentReader r(v, at.file, at.path, errors_);
    // An operation declares just a kind here, not a full ValueType, so there are no enum names,
    // element type or asset kind to convert by. Kinds without a case, Vec3 among them, are
    // reported.
    switch (op->argument) {
    case ValueKind::Bool:
        if (auto b = r.asBool()) return Value(*b);
        return std::nullopt;
    case ValueKind::Int:
        return integer(v, at);
    case ValueKind::Float:
        if (auto f = r.asFloat()) return Value(*f);
        return std::nullopt;
    case ValueKind::String:
        return text(v, at);
    case ValueKind::Object:
        return object(v, at);
    default:
        return fail(at, cat(opName, " takes an argument content cannot write"));
    }
}

std::optional<Value> FieldBinder::list(const ContentValue& v, const ValueType& type, const At& at) {
    if (!type.element) return fail(at, "a list field without an element type");
    // Unlike a notification field, a list field does not take null; an empty list is written as
    // [].
    if (!v.isArray()) return expected(at, v, cat("a list of ", type.element->describe()));
    ValueList out;
    out.reserve(v.size());
    bool ok = true;
    const auto& items = v.asArray();
    for (std::size_t i = 0; i < items.size() && !errors_.full(); ++i) {
        // Each element gets its own path, so a bad third entry of "$.points" is reported at
        // "$.points[2]". As with listeners, one failure drops the list but the rest is still
        // checked until the error list is full.
        if (auto e = value(items[i], *type.element, At{at.file, jsonPathIndex(at.path, i), at.scope}))
            out.push_back(std::move(*e));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return Value(std::move(out));
}

} // namespace gloam
