/*
 * Blends a rotation toward the lifted direction by the given share, and leaves it alone when that
 * direction is practically zero.
 */
#include "enemies/turn_toward.h"

#include "platform/core/scene_object.h"

namespace gloam {

void turnToward(Transform& self, Vec3 point, float lookLift, float share) {
    Vec3 direction = point - self.position();
    direction.y += lookLift;
    if (direction.sqrMagnitude() < kEpsilon * kEpsilon) return;
    self.setRotation(Quat::slerp(self.rotation(), Quat::lookRotation(direction), share));
}

} // namespace gloam
