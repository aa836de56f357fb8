#pragma once
// Turns a field's authored value into the Value its reflected type takes: numbers, flags,
// vectors, Euler rotations, colours, enum names, references to the objects and components being
// built, assets of the catalogue, notification listeners, and lists of these. Used by the scene
// binder once every object of the scene exists, so references may point forward.

#include "platform/content/asset_catalogue.h"
#include "platform/content/content_error.h"
#include "platform/content/scene_desc.h"
#include "platform/core/reflection.h"

#include <optional>
#include <string>
#include <vector>

namespace gloam {

class Component;
class SceneObject;
struct ContentRef;

// What the scene binder has built, by the description's indices.
struct BuiltObjects {
    const SceneDesc& desc;
    const std::vector<SceneObject*>& objects;               // by object index; null where not built
    const std::vector<std::vector<Component*>>& components; // by object, then component index
    const AssetCatalogue& assets;
};

class FieldBinder {
  public:
    FieldBinder(const BuiltObjects& built, ContentErrors& errors) : built_(built), errors_(errors) {}

    // The value for a field of `type`, written in `file` at `path` with references in `scope`.
    // Nothing when it does not fit; every problem is reported at its own path.
    std::optional<Value> convert(const ContentValue& value, const ValueType& type, const std::string& file,
                                 const std::string& path, int scope);

  private:
    struct At {
        const std::string& file;
        std::string path;
        int scope;
    };

    std::optional<Value> value(const ContentValue& v, const ValueType& type, const At& at);
    std::optional<Value> integer(const ContentValue& v, const At& at);
    std::optional<Value> text(const ContentValue& v, const At& at);
    std::optional<Value> enumName(const ContentValue& v, const ValueType& type, const At& at);
    std::optional<Value> object(const ContentValue& v, const At& at);
    std::optional<Value> component(const ContentValue& v, const ValueType& type, const At& at);
    std::optional<Value> asset(const ContentValue& v, const ValueType& type, const At& at);
    std::optional<Value> notification(const ContentValue& v, const At& at);
    std::optional<Value> listener(const ContentValue& v, const At& at);
    std::optional<Value> argument(const ContentValue& v, const OperationInfo* op, const std::string& opName,
                                  const At& at);
    std::optional<Value> list(const ContentValue& v, const ValueType& type, const At& at);

    // The built object an "@..." reference names, or null after reporting why not.
    SceneObject* resolve(const ContentRef& ref, const At& at, Component** component);

    std::nullopt_t fail(const At& at, std::string message);
    std::nullopt_t expected(const At& at, const ContentValue& v, std::string_view what);

    const BuiltObjects& built_;
    ContentErrors& errors_;
};

} // namespace gloam
