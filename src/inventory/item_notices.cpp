/*
 * Turns inventory events into engine notices, each with a kind and a name: displayName() resolves
 * it for catalogue items, while world objects and doors give their own object name.
 */
#include "inventory/item_notices.h"

#include "platform/content/localization.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/scene_object.h"

namespace gloam::item_notices {

// The term is checked for existence first, so an unknown one falls through to the authored name.
// An item with id 7 and neither of them reads "item 7".
std::string displayName(Engine& engine, const gloam::_items& item) {
    if (!item.nameID.empty() && engine.localization().hasTerm(item.nameID))
        return engine.localization().text(item.nameID);
    if (!item.name.empty()) return item.name;
    return cat("item ", item.id);
}

void taken(Component& from, const gloam::_items& item) {
    from.engine().notices().post(notice::kItemTaken, displayName(from.engine(), item));
}

void taken(Component& from, const SceneObject& object) {
    from.engine().notices().post(notice::kItemTaken, object.name());
}

void used(Component& from, const gloam::_items& item) {
    from.engine().notices().post(notice::kItemUsed, displayName(from.engine(), item));
}

void doorOpened(Component& from, const SceneObject* door) {
    if (door) from.engine().notices().post(notice::kDoorOpened, door->name());
}

} // namespace gloam::item_notices
