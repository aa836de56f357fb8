#pragma once
// Components of classes that live in other folders, reached by their registered type name and
// the names of their fields and operations, so that the caller needs none of their code and a
// level without them (or a build before them) still runs its other steps. A missing object, a
// missing component, or a component without the field or operation leaves the step undone with
// a debug line.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/value.h"

namespace gloam::named {

// The component registered as `type` on `o`, or null (with a debug line when `o` has none).
Component* component(const ObjectRef& o, std::string_view type);

// True when the step was done.
bool call(const ObjectRef& o, std::string_view type, std::string_view operation, const Value& argument = {});
bool set(const ObjectRef& o, std::string_view type, std::string_view field, const Value& value);
void enable(const ObjectRef& o, std::string_view type, bool enabled = true);

// The same on a component the caller holds a reference to; a null one skips the step.
bool call(Component* c, std::string_view operation, const Value& argument = {});
bool set(Component* c, std::string_view field, const Value& value);

} // namespace gloam::named
