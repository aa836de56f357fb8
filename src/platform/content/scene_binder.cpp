/*
 * Builds live objects from a scene description in two passes over its flat object list. The first
 * makes each object with its components, the second converts and sets the authored fields, which
 * may refer to anything the first pass made. Results are kept by description index, with null for
 * a component that could not be made, so both passes address the same things by the same numbers.
 * Errors do not stop the work until the list is full, but one is enough to leave ok false.
 * bindScene holds the engine's construction scope around both passes and the cleanup after a
 * failure.
 */
#include "platform/content/scene_binder.h"

#include "platform/content/field_binder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {
namespace {

class Binder {
  public:
    Binder(const SceneDesc& desc, Scene& scene, const AssetCatalogue& assets, ContentErrors& errors)
        : desc_(desc), scene_(scene), assets_(assets), errors_(errors) {}

    BoundScene run(SceneObject* parent) {
        BoundScene out;
        // ok stays false, and with no roots made the cleanup in bindScene has nothing to do.
        if (errors_.full()) return out; // nothing more could be reported
        out.objects.assign(desc_.objects.size(), nullptr);
        components_.resize(desc_.objects.size());
        for (std::size_t i = 0; i < desc_.objects.size() && !errors_.full(); ++i)
            build(i, parent, out);
        // Skipped when the first pass filled the errors: with room for a single error, one unknown
        // component type means no field is set at all.
        for (std::size_t i = 0; i < desc_.objects.size() && !errors_.full(); ++i)
            if (out.objects[i]) setFields(i, out);
        out.ok = !failed_;
        return out;
    }

  private:
    void report(const std::string& file, const std::string& path, std::string message) {
        errors_.add(file, path, std::move(message));
        failed_ = true;
    }

    void build(std::size_t index, SceneObject* parent, BoundScene& out) {
        const ObjectDesc& d = desc_.objects[index];
        SceneObject* under = parent;
        if (d.parent >= 0) {
            // Already filled in, because a parent has a lower index than its children.
            under = out.objects[static_cast<std::size_t>(d.parent)];
            if (!under) return; // the parent was not made
        }
        SceneObject& o = scene_.createObject(d.name, under);
        out.objects[index] = &o;
        // Judged by the description, not by the live hierarchy: an object placed under the
        // caller's parent still counts as a root.
        if (d.parent < 0) out.roots.push_back(&o);
        o.setTag(d.tag);
        o.setLayer(d.layer);
        o.setActive(d.active);
        Transform& t = o.transform();
        t.setLocalPosition(d.position);
        t.setLocalRotation(Quat::euler(d.rotation));
        t.setLocalScale(d.scale);

        auto& made = components_[index];
        made.reserve(d.components.size());
        for (const ComponentDesc& c : d.components) {
            const TypeInfo* type = reflection::find(c.type);
            Component* component = type ? o.addComponent(*type) : nullptr;
            if (!type)
                report(c.file, jsonPathKey(c.path, "type"), cat("unknown component type ", c.type));
            else if (!component)
                report(c.file, jsonPathKey(c.path, "type"), cat(c.type, " cannot be made"));
            if (component) component->setEnabled(c.enabled);
            // A null is stored as well, so that entry k here stays the description's component k.
            // Skipping it would make setFields() write one component's fields to another.
            made.push_back(component);
        }
    }

    void setFields(std::size_t index, const BoundScene& out) {
        const BuiltObjects built{desc_, out.objects, components_, assets_};
        FieldBinder fields(built, errors_);
        const ObjectDesc& d = desc_.objects[index];
        for (std::size_t k = 0; k < d.components.size(); ++k) {
            Component* component = components_[index][k];
            if (!component) continue;
            const TypeInfo& type = *component->type();
            for (const FieldDesc& f : d.components[k].fields) {
                if (errors_.full()) return;
                const FieldInfo* info = type.field(f.name);
                if (!info) {
                    report(f.file, f.path, cat(type.name, " has no field ", f.name));
                    continue;
                }
                std::optional<Value> v = fields.convert(f.value, *info->type, f.file, f.path, f.scope);
                // The converter was given the same error list, so only the flag is set here;
                // report() would add a second message for the field.
                if (!v) {
                    failed_ = true;
                    continue;
                }
                // The value converted but the field refused it, so the message gives the declared
                // type and what was authored.
                if (!info->set(*component, *v))
                    report(f.file, f.path,
                           cat("expected ", info->type->describe(), ", got ", f.value.describe()));
            }
        }
    }

    const SceneDesc& desc_;
    Scene& scene_;
    const AssetCatalogue& assets_;
    ContentErrors& errors_;
    std::vector<std::vector<Component*>> components_; // by object, then authored component
    bool failed_ = false;
};

} // namespace

BoundScene bindScene(const SceneDesc& desc, Scene& scene, const AssetCatalogue& assets, ContentErrors& errors,
                     SceneObject* parent) {
    Engine& engine = scene.engine();
    // Must outlive both passes and the cleanup below, so it is a local of the whole function
    // rather than of the binder.
    Engine::Construction construction(engine);
    BoundScene out = Binder(desc, scene, assets, errors).run(parent);
    if (!out.ok && &engine.scene() == &scene) {
        // Nothing half-built may start: switched off before the construction ends, gone at the frame's end.
        for (SceneObject* root : out.roots) {
            root->setActive(false);
            root->destroy();
        }
    }
    return out;
}

} // namespace gloam
