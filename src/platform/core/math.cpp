/*
 * Interpolation, rotation and smoothing behind the math types, written so that degenerate input
 * gives a defined result instead of a division by zero. Quaternions are built from half angles or
 * from a basis, and most results are renormalised so that rounding does not build up. The angle
 * helpers all rest on repeat and deltaAngle, which find the short way round the circle, and the
 * vector and angle forms of smoothDamp both run the scalar one.
 */
#include "platform/core/math.h"

namespace gloam {

Vec2 Vec2::normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : Vec2{};
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * mathf::clamp01(t); }

Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float dist = d.magnitude();
    // The zero test matters when maxDelta is negative: without it, a point already on the target
    // would divide zero by zero. Otherwise a negative maxDelta moves away from the target.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vec3 Vec3::normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : Vec3{};
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Vec3::angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return std::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    const float sq = onNormal.sqrMagnitude();
    // A zero normal projects to zero, so projectOnPlane then returns its vector unchanged.
    if (sq < 1e-15f) return {};
    return onNormal * (dot(v, onNormal) / sq);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

Vec3 Vec3::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // Each axis is smoothed alone, so maxSpeed limits each component rather than the length of the
    // velocity.
    return {mathf::smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            mathf::smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            mathf::smoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.707.
    const float half = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first. eulerAngles undoes exactly this order, so the two must
    // change together.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

namespace {
// Rotation from an orthonormal basis given as its columns (right, up, forward).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root of the largest component, which keeps the divisor s well away
    // from zero. A half turn about y has trace -1 and m11 = 1, so the third branch runs with s = 4
    // and gives y = 1, w = 0.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
} // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right-hand axis will do; pick one that is stable.
        r = Vec3::cross(std::fabs(f.z) < 0.9f ? Vec3::forward() : Vec3::right(), f).normalized();
    }
    // Recomputed from f and r, since the `up` passed in need not be perpendicular to forward.
    const Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vec3::dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes and no axis is implied, so any
    // perpendicular one serves for the half turn. Crossing with right fails when a lies along x;
    // up then takes over.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::cross(a, b);
    // The sine and 1 + cosine of an angle are in the same ratio as the sine and cosine of its
    // half, so normalising is enough. At 90 degrees both parts are 1 and become 0.707.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close together, sin(theta) nears zero and the division below loses precision, while the
    // linear blend is almost identical.
    if (d > 0.9995f) return nlerp(a, b, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::nlerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quat::angle(Quat a, Quat b) {
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below about
    // 0.16 degrees count as zero, and rotateTowards then snaps to its goal.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float a = angle(from, to);
    if (a == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit is clamped by slerp and
    // leaves the rotation at `from`.
    return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Vec3 Quat::eulerAngles() const {
    const Quat q = normalized();
    // Rotation matrix elements needed for the y·x·z order.
    const float m12 = 2 * (q.y * q.z - q.x * q.w);
    const float m02 = 2 * (q.x * q.z + q.y * q.w);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.z * q.w);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float ex, ey, ez;
    // m12 is minus the sine of the pitch. Within about 0.26 degrees of vertical, yaw and roll turn
    // about the same axis and cannot be told apart.
    if (std::fabs(m12) < 0.99999f) {
        ex = std::asin(-m12);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.y * q.w);
        ex = m12 < 0 ? kPi / 2 : -kPi / 2;
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto wrap = [](float rad) {
        float d = mathf::repeat(rad * kRad2Deg, 360.0f);
        // A tiny negative angle wraps to just under 360; reporting 0 keeps rounding noise from
        // looking like a full turn.
        return d >= 360.0f - 1e-4f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace mathf {

// The ends may be in either order: from 10 to 0, the value 2.5 gives 0.75.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Floor rounds downwards, so negatives wrap up: -30 over 360 gives 330. The clamp contains
    // rounding errors.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // With length 3, t = 4 has passed the top and is on its way back at 2.
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 10 to 350 the raw difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    // Arrival returns the target as given, not the unwrapped sum: 368 heading for 10 with a step
    // of 5 ends at 10, not 370.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // No time passed, so the velocity is kept; dt is also a divisor further down.
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by pulling the target nearer: a maxSpeed of 5 and a smoothTime of 0.5 allow
    // a gap of 2.5.
    const float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
        out = originalTarget;
        // out now equals the target, so the velocity becomes zero and the next call starts from
        // rest.
        velocity = (out - originalTarget) / dt;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // The target is restated as the equivalent angle nearest to current, so the result may leave 0
    // to 360.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace mathf
} // namespace gloam
