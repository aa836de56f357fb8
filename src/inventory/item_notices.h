#pragma once
// What the inventory tells beyond the screen: an item taken, an item used, a door opened. The
// scripted runner writes these into its transcript; tests may listen for them too.

#include <string>

#include "inventory/item_record.h"

namespace gloam {

class Component;
class Engine;
class SceneObject;

namespace item_notices {

// The item's name as the player reads it: the text of its nameID term in the current language,
// else its authored name, else "item <id>".
std::string displayName(Engine& engine, const gloam::_items& item);

void taken(Component& from, const gloam::_items& item);
// Something taken straight from the world, outside the catalogue (the map), by its object's name.
void taken(Component& from, const SceneObject& object);
void used(Component& from, const gloam::_items& item);
// A door of the level opened (nothing when there is no door).
void doorOpened(Component& from, const SceneObject* door);

} // namespace item_notices
} // namespace gloam
