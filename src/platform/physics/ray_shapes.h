#pragma once
// Exact ray tests against the primitive shapes in their own frame (centred at the origin, capsule
// along y). A ray that starts inside a shape does not hit it.

#include "platform/core/math.h"

#include <optional>

namespace gloam {

struct RayEntry {
    float distance = 0; // along the unit direction
    Vec3 normal;        // outward, in the shape's frame
};

// `direction` must have unit length; hits beyond maxDistance are misses.
std::optional<RayEntry> rayBox(Vec3 origin, Vec3 direction, Vec3 halfExtents, float maxDistance);
std::optional<RayEntry> raySphere(Vec3 origin, Vec3 direction, float radius, float maxDistance);
// halfSegment: half the distance between the cap centres.
std::optional<RayEntry> rayCapsule(Vec3 origin, Vec3 direction, float radius, float halfSegment,
                                   float maxDistance);

} // namespace gloam
