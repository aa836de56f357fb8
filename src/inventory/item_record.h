#pragma once
// One record of the inventory's item catalogue. The catalogue is indexed by id: record k has
// id k, and record 0 is the empty item.

#include <cstdint>
#include <string>

#include "platform/content/asset_catalogue.h"

namespace gloam {

struct _items {
    std::string name;
    std::string nameID;
    std::int32_t id = 0;
    const SpriteDesc* icon = nullptr;     // shown in a slot
    const AudioClipDesc* _clip = nullptr; // played with the item's line
    std::string info;
};

} // namespace gloam
