#pragma once
// A half-line in world space: what a camera shoots through a screen point and what physics casts.

#include "platform/core/math.h"

namespace gloam {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

} // namespace gloam
