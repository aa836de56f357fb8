#pragma once
// Turning a creature toward a point a share of the way each frame: the spherical interpolation
// from its rotation toward the look rotation along the direction to the point, whose vertical
// part is first raised by `lookLift` (the street monsters and the witch look along a direction
// lifted by 180 units, which keeps them nearly upright). A zero direction keeps the rotation.

#include "platform/core/math.h"

namespace gloam {

class Transform;

void turnToward(Transform& self, Vec3 point, float lookLift, float share);

} // namespace gloam
