#pragma once
// Reaching the player's controls from the inventory and the action button. Components of other
// folders are found by type name and driven through reflection (world/named_components.h), so
// that a level without them (or a build before them) still plays the rest of an action.

#include <string_view>

#include "platform/core/component.h"

namespace gloam {

class Instruktion;

namespace player_link {

void activate(const ObjectRef& o, bool active = true);
inline void deactivate(const ObjectRef& o) { activate(o, false); }
void layer(const ObjectRef& o, int layer);

// The first component of the named type in `o` and its children, inactive ones included.
Component* findInChildren(SceneObject* o, std::string_view type);

// The look follows the finger or not (the player's MousLookSens.MouseTrue).
void setMouseLook(Scene& scene, bool on);
// Releases the sprint button and the joystick and stops the player's steps.
void releaseControls(Instruktion& inst);
// Deactivates `who`, stops the steps and releases the controls.
void handOver(Instruktion& inst, const ObjectRef& who);

} // namespace player_link
} // namespace gloam
