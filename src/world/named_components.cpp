/*
 * Resolves a component by name, then a field or operation by name, testing each step before
 * reflection is used. The overloads that take an object look it up through component() and hand
 * the result, null included, to the overloads that take a pointer, which test the member name.
 */
#include "world/named_components.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam::named {

Component* component(const ObjectRef& o, std::string_view type) {
    SceneObject* obj = o.get();
    if (!obj) return nullptr;
    Component* c = obj->getComponent(type);
    if (!c) logDebug(obj->name(), " has no ", type, "; the step that needs it is skipped");
    return c;
}

bool call(const ObjectRef& o, std::string_view type, std::string_view operation, const Value& argument) {
    return call(component(o, type), operation, argument);
}

bool set(const ObjectRef& o, std::string_view type, std::string_view field, const Value& value) {
    return set(component(o, type), field, value);
}

void enable(const ObjectRef& o, std::string_view type, bool enabled) {
    if (Component* c = component(o, type)) c->setEnabled(enabled);
}

bool call(Component* c, std::string_view operation, const Value& argument) {
    if (!c) return false;
    // The type is tested first because the operation is looked up through it; a component without
    // type data ends in the same debug line.
    if (!c->type() || !c->type()->operation(operation)) {
        logDebug(c->typeName(), " on ", c->object().name(), " has no operation ", operation, "; skipped");
        return false;
    }
    return reflection::call(*c, operation, argument);
}

bool set(Component* c, std::string_view field, const Value& value) {
    if (!c) return false;
    if (!c->type() || !c->type()->field(field)) {
        logDebug(c->typeName(), " on ", c->object().name(), " has no field ", field, "; skipped");
        return false;
    }
    // Past the tests the answer is that of reflection, so a known name alone does not make it
    // true.
    return reflection::set(*c, field, value);
}

} // namespace gloam::named
