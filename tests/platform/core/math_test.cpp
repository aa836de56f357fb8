/*
 * Pins down the conventions of the math types with worked numbers: angles in degrees, +z forward,
 * +y up, and angles read back from 0 up to but not including 360. Rotations are compared by what
 * they do to a vector or by the size of their dot product, scalars directly.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

using namespace gloam;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
};

// For {45, 90, 0}, the pitch tips forward to (0, -0.7071, 0.7071), then the yaw swings the z part
// onto x, giving (0.7071, -0.7071, 0).
TEST(Rotation, EulerAnglesGiveTheForwardVectors) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // yaw +90 faces +x
        {{0, -90, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}},  // pitch +90 looks down
        {{-90, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 0, 1}},   // roll leaves forward alone
        {{45, 90, 0}, {0.7071f, -0.7071f, 0}},
        {{30, 90, 45}, {0.8660f, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(Quat::euler(c.euler) * Vec3::forward(), c.forward);
    }
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
    const Quat q = Quat::euler(20, 30, 40);
    // The rightmost factor acts on a vector first, so this product reads Z, X, Y from right to
    // left.
    const Quat composed = Quat::angleAxis(30, Vec3::up()) * Quat::angleAxis(20, Vec3::right()) *
                          Quat::angleAxis(40, Vec3::forward());
    // A quaternion and its negative are the same rotation, so a dot product of -1 is a match too.
    EXPECT_NEAR(std::fabs(Quat::dot(q, composed)), 1.0f, 1e-5f);
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 270, 0}, {80, 359, 1}, {0, 0, 0}};
    for (Vec3 e : cases) {
        const Vec3 back = Quat::euler(e).eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_NEAR(std::fabs(Quat::dot(Quat::euler(back), Quat::euler(e))), 1.0f, 1e-5f);
    }
    expectNear(Quat::euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Rotation, LookRotationFacesTheDirectionAndInterpolatesTheShortWay) {
    expectNear(Quat::lookRotation({1, 0, 1}) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    // A zero vector has no direction to face, and the result is identity rather than NaN.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    const Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
    // 10 and 350 degrees lie 20 apart through 0, so halfway is 0. Averaging the raw angles would
    // give 180, the opposite way.
    expectNear(Quat::slerp(a, b, 0.5f).eulerAngles(), {0, 0, 0}, 1e-3f);
    expectNear(Quat::nlerp(a, b, 0.5f).eulerAngles(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(Quat::angle(a, b), 20.0f, 1e-3f);
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2.
TEST(Scalars, RoundToIntTakesHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto [v, expected] : cases) EXPECT_EQ(mathf::roundToInt(v), expected) << v;
}

TEST(Scalars, MoveTowardsAndSmoothDampReachTheTargetWithoutOvershoot) {
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
    // Only 1 is left to go, so the step of 3 is cut short at the target.
    EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
    // The velocity v carries over from call to call, so it has to live outside the loop. The 200
    // steps of 0.02 s cover 4 s, many times the 0.3 s smoothing time.
    float v = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        x = mathf::smoothDamp(x, 1, v, 0.3f, 0.02f);
        EXPECT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    expectNear(Vec3::moveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
}

} // namespace
