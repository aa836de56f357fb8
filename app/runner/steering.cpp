/*
 * Turns positions and directions into stick and look pad values for a scripted player. The free
 * functions keep no state, but LookSteering judges each push by the error that follows it, so next
 * should get a fresh viewError once a frame and serve one target at a time.
 */
#include "runner/steering.h"

#include <cmath>

namespace gloam::app {

namespace {
constexpr float kDeadZoneDegrees = 0.5f;

// Zero is along +z and the angle grows towards +x, so (1, 0, 0) gives 90.
float yawOf(Vec3 v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}
float pitchOf(Vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
}
// Keeps turns on the short side: 190 becomes 370, then 10, then -170.
float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}
} // namespace

float groundDistance(Vec3 a, Vec3 b) {
    return Vec2::distance({a.x, a.z}, {b.x, b.z});
}

Vec2 stickToward(Quat facing, Vec3 from, Vec3 to) {
    const Vec2 d{to.x - from.x, to.z - from.z};
    const float length = d.magnitude();
    if (length < 1e-4f) return {};
    // Only the heading counts: a pitched body still walks on the ground.
    const float yaw = yawOf(facing * Vec3::forward()) * kDeg2Rad;
    // Turns the offset into the walker's own axes: facing +x (yaw 90), a target at +x gives (0,
    // 1), straight ahead.
    const float c = std::cos(yaw), s = std::sin(yaw);
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    return local / length;
}

ViewError viewError(Vec3 forward, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    ViewError e;
    if (d.sqrMagnitude() < 1e-8f) return e;
    e.yaw = wrap180(yawOf(d) - yawOf(forward));
    e.pitch = pitchOf(d) - pitchOf(forward);
    e.angle = Vec3::angle(forward, d);
    return e;
}

Vec2 LookSteering::next(const ViewError& error) {
    return {yaw_.push(error.yaw), pitch_.push(error.pitch)};
}

float LookSteering::Axis::push(float error) {
    if (lastPush != 0) {
        const bool sameSide = (error > 0) == (lastError > 0);
        // The direction flips at most once, and the 0.01 degree margin keeps rounding from causing
        // it.
        if (sameSide && std::fabs(error) > std::fabs(lastError) + 0.01f && !reversed) {
            sign = -sign; // the game turns the other way for a push
            reversed = true;
        } else if (!sameSide && std::fabs(error) > kDeadZoneDegrees) {
            gain *= 0.5f; // overshot
            least *= 0.5f;
        }
    }
    float p = 0;
    if (std::fabs(error) > kDeadZoneDegrees) {
        p = mathf::clamp(sign * gain * error, -1.0f, 1.0f);
        if (std::fabs(p) < least) p = p < 0 ? -least : least;
    }
    lastError = error;
    lastPush = p;
    return p;
}

} // namespace gloam::app
