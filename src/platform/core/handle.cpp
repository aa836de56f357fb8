/*
 * Binds a reference by copying the target's handle key; a null pointer keeps the default key,
 * which resolves to null.
 */
#include "platform/core/handle.h"

#include "platform/core/component.h"

namespace gloam {

ObjectRef::ObjectRef(const SceneObject* object) {
    if (object) key_ = object->handleKey();
}

AnyRef::AnyRef(const Component* component) {
    if (component) key_ = component->handleKey();
}

} // namespace gloam
