// How the scripted player works the stick and the look pad.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runner/steering.h"

namespace gloam::app {
namespace {

TEST(Steering, TheStickPointsAtTheTargetFromWhereThePlayerFaces) {
    struct Case {
        float yaw; // the player's heading
        Vec3 to;   // from the origin
        Vec2 stick;
    };
    const std::vector<Case> cases = {
        {0, {0, 0, 5}, {0, 1}},    // ahead
        {0, {5, 0, 0}, {1, 0}},    // to the right
        {0, {0, 0, -5}, {0, -1}},  // behind
        {90, {5, 0, 0}, {0, 1}},   // facing +x, it is ahead
        {90, {0, 0, 5}, {-1, 0}},  // facing +x, +z is on the left
        {180, {-3, 0, 0}, {1, 0}}, // facing -z, -x is on the right
        {45, {3, 2, 3}, {0, 1}},   // height does not count
        {0, {0, 7, 0}, {0, 0}},    // straight above: nowhere to walk
    };
    for (const Case& c : cases) {
        const Vec2 s = stickToward(Quat::euler(0, c.yaw, 0), {0, 0, 0}, c.to);
        EXPECT_NEAR(s.x, c.stick.x, 1e-5f) << c.yaw << " to " << c.to.x << "," << c.to.z;
        EXPECT_NEAR(s.y, c.stick.y, 1e-5f) << c.yaw << " to " << c.to.x << "," << c.to.z;
    }
    // A body pitched forward still walks by its heading.
    const Vec2 pitched = stickToward(Quat::euler(30, 90, 0), {0, 0, 0}, {5, 0, 0});
    EXPECT_NEAR(pitched.y, 1, 1e-5f);
}

TEST(Steering, ViewErrorSaysWhichWayAndHowFar) {
    const ViewError right = viewError({0, 0, 1}, {0, 0, 0}, {1, 0, 1});
    EXPECT_NEAR(right.yaw, 45, 1e-3f);
    EXPECT_NEAR(right.pitch, 0, 1e-3f);
    EXPECT_NEAR(right.angle, 45, 1e-3f);
    const ViewError up = viewError({0, 0, 1}, {0, 0, 0}, {0, 1, 1});
    EXPECT_NEAR(up.pitch, 45, 1e-3f);
    const ViewError behind = viewError({0, 0, 1}, {0, 0, 0}, {-0.01f, 0, -1});
    EXPECT_NEAR(std::fabs(behind.yaw), 180, 1);
}

// A view turned by the pad at some rate, which way round the game pleases: the steering has
// to find out and settle on the target either way.
TEST(Steering, TheLookPadSettlesWhateverTheGamesTurnRateAndDirection) {
    struct Game {
        float yawPerPush, pitchPerPush; // degrees a frame for a full push
    };
    const std::vector<Game> games = {{1.5f, 1.5f}, {-1.5f, 1.5f}, {2, -2},
                                     {-12, -12},   {40, 40},      {0.3f, 0.3f}};
    for (const Game& g : games) {
        LookSteering steering;
        float yaw = 0, pitch = 0; // the view
        const float targetYaw = -120, targetPitch = 25;
        int frames = 0;
        for (; frames < 2000; ++frames) {
            const ViewError e{targetYaw - yaw, targetPitch - pitch,
                              std::hypot(targetYaw - yaw, targetPitch - pitch)};
            if (e.angle <= 2) break;
            const Vec2 pad = steering.next(e);
            ASSERT_LE(std::fabs(pad.x), 1.0f);
            ASSERT_LE(std::fabs(pad.y), 1.0f);
            yaw += pad.x * g.yawPerPush;
            pitch += pad.y * g.pitchPerPush;
        }
        EXPECT_LT(frames, 2000) << "turn rates " << g.yawPerPush << ", " << g.pitchPerPush;
    }
}

} // namespace
} // namespace gloam::app
