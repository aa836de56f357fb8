#pragma once
// Switching the drive's authored objects and components on and off; an empty reference is skipped.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace gloam::drive {

inline void setActive(const ObjectRef& o, bool active) {
    if (SceneObject* object = o.get()) object->setActive(active);
}

template <class C> void setEnabled(const Ref<C>& c, bool enabled) {
    if (C* component = c.get()) component->setEnabled(enabled);
}

} // namespace gloam::drive
