// The night road: segments recycled in a ring with their obstacles scattered again, the drive's
// end on the last empty segment, and the pause.

#include <cmath>
#include <set>

#include "drive_level.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Follows the road from its ordinary cycle to its end, its pause and the case of an empty ring.
// Segments move towards the car at a fixed step per frame, and the manager keeps one of them as
// the front and the others in a waiting list. The tests notice a newly laid segment by the front's
// name changing between two frames, then measure it in that same frame. Once the timer runs out a
// last segment is laid and the ring stops, and its arrival at the car triggers the ending.
TEST(NightRoad, SegmentsComeTowardsTheCarAndCycleInOrderOneLengthAheadOfTheFront) {
    DriveLevel level;
    level.frames(1);
    const float z = level.segments[0]->transform().position().z;
    level.frames(1);
    EXPECT_FLOAT_EQ(level.segments[0]->transform().position().z, z - 0.8f);
    EXPECT_FLOAT_EQ(RoadMooving::speed, level.segments[2]->transform().position().z) << "the last one moved";

    std::vector<std::string> order;
    // The cap stops the loop if recycling fails. Six changes need roughly 180 m of road, and 400
    // frames at 0.8 m give 320 m.
    for (int frame = 0; frame < 400 && order.size() < 6; ++frame) {
        const std::string before = level.frontName();
        // Taken before the step because the front is replaced during it. A front seen at 0.4 has
        // moved on to -0.4 when measured, so the new segment belongs at 29.6.
        const float frontZ = level.manager->currectRoad.get()->transform().position().z;
        level.frames(1);
        if (level.frontName() == before) continue;
        order.push_back(level.frontName());
        // The front had moved one more step when it was measured against.
        const float laidAt = level.manager->currectRoad.get()->transform().position().z;
        EXPECT_NEAR(laidAt, frontZ - 0.8f + kSegmentLength, 1e-3f) << "segment " << order.back();
        EXPECT_FLOAT_EQ(level.manager->blockLength, kSegmentLength);
        EXPECT_FALSE(level.manager->creat);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "C", "B", "A"}));
    // Each change takes one segment out of the list and puts the old front back, so two remain
    // waiting.
    EXPECT_EQ(level.manager->CurrentBlocks.size(), 2u);
}

TEST(NightRoad, ObstaclesAreScatteredOnWholeMetresAcrossTheNewSegment) {
    // The default setup gives obstacles no colliders, so 80 seconds of driving through them cannot
    // end in a crash.
    DriveLevel level;
    std::set<int> across;
    int placed = 0;
    // 4000 frames at 0.8 m make 3200 m, over a hundred segments with two obstacles each. That is
    // enough random draws for each of the 18 places across the road to turn up.
    for (int frame = 0; frame < 4000; ++frame) {
        const std::string before = level.frontName();
        level.frames(1);
        if (level.frontName() == before) continue;
        SceneObject* segment = level.manager->currectRoad.get();
        for (const ObjectRef& block : segment->getComponent<RoadMooving>()->Blocks) {
            const SceneObject* obstacle = block.get();
            // The second block of each segment was built switched off, so this also shows that
            // laying a segment turns its obstacles on.
            EXPECT_TRUE(obstacle->activeInHierarchy()) << obstacle->name();
            const Vec3 at = obstacle->transform().position();
            EXPECT_EQ(at.x, std::round(at.x));
            EXPECT_GE(at.x, -15);
            EXPECT_LE(at.x, 2);
            EXPECT_FLOAT_EQ(at.y, 1.09f);
            // Measured from the segment's own position, since both have been moved along the road
            // together.
            const float along = at.z - segment->transform().position().z;
            EXPECT_GE(along, -1e-3f);
            EXPECT_LE(along, kSegmentLength + 1e-3f);
            EXPECT_NEAR(Quat::angle(obstacle->transform().rotation(), Quat::identity()), 0, 1e-3f);
            across.insert(static_cast<int>(at.x));
            ++placed;
        }
    }
    EXPECT_GT(placed, 100);
    EXPECT_EQ(across.size(), 18u) << "every whole metre from -15 to 2 is used";
}

TEST(NightRoad, WhenTheTimeIsOverAnEmptySegmentIsLaidAndTheDriveEndsAsItReachesTheCar) {
    DriveLevel level({.timer = 5}); // past the opening line
    while (!level.manager->finish)
        level.frames(1);
    const double finishedAt = level.engine.time().time();
    EXPECT_NEAR(finishedAt, 5, 3 * kFrame);
    // Here finish and finishtotal come together. After a crash only the first is set.
    ASSERT_TRUE(level.manager->finishtotal);
    SceneObject* last = level.manager->currectRoad.get();
    // The last segment has left the waiting list, so it cannot be recycled.
    for (const ObjectRef& other : level.manager->CurrentBlocks)
        EXPECT_NE(other.get(), last);
    for (const ObjectRef& block : last->getComponent<RoadMooving>()->Blocks)
        EXPECT_FALSE(block.get()->activeSelf());

    // Frame by frame: when the last line shows and clears, when the end comes and how far the
    // last segment then is, and when the final object follows.
    double lineShown = -1, lineCleared = -1, ended = -1, finalShown = -1;
    // The position before and after the ending frame shows that the end comes in the very frame in
    // which the segment reaches the car, not some frames later.
    float zBeforeEnd = 0, zAtEnd = 0;
    while (level.engine.time().time() < finishedAt + 10) {
        const float z = last->transform().position().z;
        level.frames(1);
        const double now = level.engine.time().time();
        if (lineShown < 0 && level.subtitle->text == "drive_closing") lineShown = now;
        // The subtitle is also empty before the line, so clearing counts only once the line has
        // been seen.
        if (lineShown > 0 && lineCleared < 0 && level.subtitle->text.empty()) lineCleared = now;
        if (ended < 0 && level.toBeContinued->activeSelf()) {
            ended = now;
            zBeforeEnd = z;
            zAtEnd = last->transform().position().z;
        }
        if (finalShown < 0 && level.finalObject->activeSelf()) finalShown = now;
        EXPECT_EQ(level.manager->currectRoad.get(), last) << "no segment is moved after the last";
    }
    EXPECT_NEAR(lineShown, finishedAt + 0.5, kFrame + 1e-3);
    EXPECT_NEAR(lineCleared, finishedAt + 2.5, kFrame + 1e-3);
    EXPECT_EQ(level.oneShotsOf("closing"), 1);
    ASSERT_GT(ended, 0);
    EXPECT_GT(zBeforeEnd, 0);
    EXPECT_LE(zAtEnd, 0);
    EXPECT_NEAR(finalShown, ended + 4, kFrame + 1e-3);
    EXPECT_FALSE(level.pauseButton->activeSelf());
    EXPECT_TRUE(level.endingSound->enabled());
    // The ending takes steering away and sets the same camera flag as a crash, although nothing
    // was hit.
    EXPECT_FALSE(Acceleration_Controle::upravlenie);
    EXPECT_TRUE(CameraNikita::crash);
}

TEST(NightRoad, PausingStopsTheRoadTheTimerAndTheLevelsSounds) {
    DriveLevel level({.timer = 5});
    level.runFor(1);
    level.manager->KeyOption();
    EXPECT_TRUE(level.pausePanel->activeSelf());
    EXPECT_FALSE(level.pauseButton->activeSelf());
    EXPECT_FALSE(level.levelSounds->activeSelf());
    const float z = level.segments[0]->transform().position().z;
    const float timer = level.manager->Timer;
    // Counted in frames because runFor waits for the game clock, which does not advance during a
    // pause.
    level.frames(500); // ten seconds of frames, in which no game time passes
    EXPECT_EQ(level.segments[0]->transform().position().z, z);
    EXPECT_EQ(level.manager->Timer, timer);
    EXPECT_FALSE(level.manager->finish);

    level.manager->KeyContinue();
    EXPECT_FALSE(level.pausePanel->activeSelf());
    EXPECT_TRUE(level.pauseButton->activeSelf());
    EXPECT_TRUE(level.levelSounds->activeSelf());
    level.frames(1);
    EXPECT_LT(level.segments[0]->transform().position().z, z);
    EXPECT_LT(level.manager->Timer, timer);
}

TEST(NightRoad, ARoadWithNothingToRecycleSaysSoOnceAndKeepsItsFrontSegment) {
    Warnings warnings;
    DriveLevel level;
    // Emptied after the level is built, so the manager first finds nothing to move when the front
    // reaches the car.
    level.manager->CurrentBlocks.clear();
    // 96 m of travel takes A from 30 to about -66. The shortage lasts for many frames after it
    // passes the car, yet one warning is expected.
    level.frames(120); // the front passes the car
    EXPECT_EQ(level.frontName(), "A");
    EXPECT_EQ(warnings.count("a segment in CurrentBlocks to move"), 1);
    EXPECT_LT(level.segments[0]->transform().position().z, 0);
}

} // namespace
} // namespace gloam::test
