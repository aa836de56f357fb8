#pragma once
// Reaching the player's controls from the inventory and the action button. The player's
// components are found by type name and driven through reflection, so that a level without
// them (or a build before them) still plays the rest of an action.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/value.h"

namespace gloam {

class Instruktion;

namespace player_link {

void activate(const ObjectRef& o, bool active = true);
inline void deactivate(const ObjectRef& o) { activate(o, false); }
void layer(const ObjectRef& o, int layer);

// Sets a field / calls an operation of the named component on `o` when both exist.
bool setField(SceneObject* o, std::string_view type, std::string_view field, const Value& v);
bool callOp(SceneObject* o, std::string_view type, std::string_view op, const Value& arg = {});
// Enables the named component (Animator, BoxCollider, ...) found on `o`.
void enableComponent(SceneObject* o, std::string_view type, bool enabled = true);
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
