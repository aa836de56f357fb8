/*
 * Keeps one record per registered component type and finds it by name or by C++ type. Registration
 * through add() fills both indexes; call() and set() then take the component's record, look up the
 * operation or field in it and run the stored function. Unknown names and mistyped values end in a
 * logged error and false, so callers need not check the name first.
 */
#include "platform/core/reflection.h"

#include <map>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace gloam {

const char* valueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::String: return "string";
    case ValueKind::Vec3: return "vector";
    case ValueKind::Rotation: return "rotation";
    case ValueKind::Color: return "colour";
    case ValueKind::Object: return "object";
    case ValueKind::Component: return "component";
    case ValueKind::Asset: return "asset";
    case ValueKind::Enum: return "enum";
    case ValueKind::Notification: return "notification";
    case ValueKind::List: return "list";
    }
    return "value";
}

std::string ValueType::describe() const {
    // A record's own wording wins over its kind. Without it a list describes its element
    // recursively, so a list of lists of floats reads "list of list of float".
    if (shape) return shape;
    switch (kind) {
    case ValueKind::List: return std::string("list of ") + (element ? element->describe() : "values");
    case ValueKind::Component: return std::string("component ") + componentName;
    case ValueKind::Asset: return std::string(assetPrefix(asset)) + " reference";
    default: return valueKindName(kind);
    }
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
    for (const OperationInfo& o : operations)
        if (o.name == opName) return &o;
    return nullptr;
}

namespace {
// The name map owns the records and the type map only points at them. The transparent std::less<>
// lets find() look up a string_view without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};
// Built on first use, because types register from the initializers of globals in other source
// files, whose order is not fixed.
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

namespace reflection {

TypeInfo& add(std::string name, std::type_index type) {
    Registry& r = registry();
    // A second registration under a taken name gets the first record back, and byType gains no
    // entry for the new type.
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        logError("component type ", name, " is registered twice");
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    // Taken before info is moved into the map. The record itself stays put on the heap, so this
    // reference and the pointer in byType remain valid as the maps grow.
    TypeInfo& ref = *info;
    r.byType[type] = &ref;
    r.byName.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* find(std::string_view name) {
    const Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* find(std::type_index type) {
    const Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> all() {
    std::vector<const TypeInfo*> out;
    // The map is sorted by name, so the result does not depend on the order of registration.
    for (const auto& [name, info] : registry().byName) out.push_back(info.get());
    return out;
}

bool call(Component& target, std::string_view operation, const Value& argument) {
    const TypeInfo* type = target.type();
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op) {
        logError(target.typeName(), " has no operation ", operation);
        return false;
    }
    op->call(target, argument);
    return true;
}

bool set(Component& target, std::string_view field, const Value& value) {
    const TypeInfo* type = target.type();
    const FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f) {
        logError(target.typeName(), " has no field ", field);
        return false;
    }
    if (!f->set(target, value)) {
        logError(target.typeName(), ".", field, ": expected ", f->type->describe(), ", got ", value.toString());
        return false;
    }
    return true;
}

} // namespace reflection
} // namespace gloam
