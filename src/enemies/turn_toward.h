#pragma once
// The monsters' turn toward the player: a share of the way each frame, not a snap.

#include "platform/core/math.h"

namespace gloam {

class Transform;

// Turns `self` by `share` of the way toward looking along (target − self) with `lift` added to
// the vertical part of that direction. A direction of zero length keeps the rotation.
void turnToward(Transform& self, Vec3 target, float lift, float share);

} // namespace gloam
