#include "enemies/turn_toward.h"

#include "platform/core/scene_object.h"

namespace gloam {

void turnToward(Transform& self, Vec3 target, float lift, float share) {
    Vec3 direction = target - self.position();
    direction.y += lift;
    if (direction.sqrMagnitude() < kEpsilon * kEpsilon) return;
    self.setRotation(Quat::slerp(self.rotation(), Quat::lookRotation(direction), share));
}

} // namespace gloam
