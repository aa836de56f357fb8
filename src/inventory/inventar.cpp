#include "inventory/inventar.h"

#include "inventory/slot.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

bool Inventar::inCatalogue(std::int32_t x) const {
    return x == 0 || (x > 0 && static_cast<std::size_t>(x) < _items.size());
}

Slot* Inventar::slotAt(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= slot.size()) return nullptr;
    SceneObject* o = slot[static_cast<std::size_t>(i)].get();
    return o ? o->getComponent<Slot>() : nullptr;
}

void Inventar::SlotLoadItems(std::int32_t i, std::int32_t x) {
    Slot* s = slotAt(i);
    if (!s) {
        logWarn("Inventar on ", object().name(), ": slot ", i,
                " is not set (expected a slot object with a Slot)");
        return;
    }
    if (!inCatalogue(x)) {
        logWarn("Inventar on ", object().name(), ": item ", x, " is not in the catalogue of ", _items.size(),
                " items; slot ", i, " left empty");
        x = 0;
    }
    if (static_cast<std::size_t>(x) < _items.size())
        s->myItams = _items[static_cast<std::size_t>(x)];
    else
        s->myItams = gloam::_items{}; // no catalogue at all: the empty item
}

namespace {
const bool registered =
    reflect<Inventar>("Inventar", [](TypeBuilder<Inventar>& t) { t.field("slot", &Inventar::slot); });
} // namespace

} // namespace gloam
