// The car: its opening line before steering is handed over, tilt steering within the road's
// limits, the wheels, and the crash into an obstacle.

#include "drive_level.h"
#include "enemies/destroy_by_contact.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Exercises the steering component on a freshly built DriveLevel in each test, so the static flags
// of one drive do not leak into the next. The tests that steer or crash first run 2.6 s, because
// tilt is ignored until the opening line has cleared at about 2.5 s. Tilt goes in through the
// input, and the results are read from the car's body and transform, the static flags and the
// level's panels and sounds. obstacleAhead supplies the block for the collision tests, and its tag
// decides whether touching it is a crash.
TEST(Car, SteeringIsHandedOverOnlyAfterTheOpeningLine) {
    DriveLevel level;
    level.tilt(1); // tilted from the first moment
    level.runFor(0.45);
    EXPECT_EQ(level.subtitle->text, "");
    // The two checks bracket the moment the line appears: nothing at about 0.45 s, text and voice
    // by 0.55 s.
    level.runFor(0.1);
    EXPECT_EQ(level.subtitle->text, "drive_opening");
    EXPECT_EQ(level.oneShotsOf("opening"), 1);
    // This reaches about 2.45 s, just short of the end of the line's two seconds, so steering must
    // still be locked although the phone has been tilted all along.
    level.runFor(1.9);
    EXPECT_FALSE(Acceleration_Controle::upravlenie);
    EXPECT_FALSE(level.gyroHint->activeSelf());
    EXPECT_EQ(level.car->transform().position(), Vec3(0, 0, 0)) << "the tilt did not steer yet";

    level.runFor(0.1);
    EXPECT_EQ(level.subtitle->text, "");
    EXPECT_TRUE(Acceleration_Controle::upravlenie);
    EXPECT_TRUE(level.gyroHint->activeSelf());
    level.frames(2);
    EXPECT_GT(level.car->transform().position().x, 0);
}

// With Speed 10 and tilt factor 2, a tilt of 0.3 gives 3 m/s sideways, a car yaw of 3 x 2 = 6
// degrees and a front wheel yaw of 9 degrees, while the back wheel keeps the car's 6.
TEST(Car, TiltSteersSidewaysYawsTheCarAndTurnsTheWheels) {
    DriveLevel level;
    level.runFor(2.6);
    level.tilt(0.3f);
    level.frames(2);
    // Sideways speed is tilt x Speed; the car yaws by it x tilt; front wheels steer x 3.
    const Vec3 v = level.body->velocity();
    EXPECT_NEAR(v.x, 3, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    const float spin = RoadMooving::speed * -50; // the car turns its wheels before the road moves on
    level.frames(1);
    // Rotations are compared by the angle between them, because the same rotation can be written
    // with different Euler angles or an opposite quaternion sign.
    EXPECT_NEAR(Quat::angle(level.car->transform().rotation(), Quat::euler(0, 3 * 2, 0)), 0, 0.05f);
    EXPECT_NEAR(Quat::angle(level.frontWheel->transform().rotation(), Quat::euler(spin, 3 * 2 * 1.5f, 0)), 0,
                0.05f);
    EXPECT_NEAR(Quat::angle(level.backWheel->transform().rotation(), Quat::euler(spin, 3 * 2, 0)), 0, 0.05f);
}

// Full tilt moves the car 10 m/s, or 0.2 m a frame, so it needs about 15 frames to reach 3 and 70
// to reach -14. The 150 frames leave it pressing against the limit for a long while, and checking
// each frame also catches a brief overshoot.
TEST(Car, TheCarStaysWithinTheRoadsLimitsAndNeverLeavesItsLine) {
    struct Case {
        float tilt;
        float limit;
    };
    for (const Case c : {Case{1, 3}, Case{-1, -14}}) {
        SCOPED_TRACE(c.limit);
        DriveLevel level;
        level.runFor(2.6);
        level.tilt(c.tilt);
        for (int frame = 0; frame < 150; ++frame) {
            level.frames(1);
            const Vec3 at = level.car->transform().position();
            ASSERT_GE(at.x, -14 - 1e-4f) << "frame " << frame;
            ASSERT_LE(at.x, 3 + 1e-4f) << "frame " << frame;
            ASSERT_EQ(at.y, 0);
            ASSERT_EQ(at.z, 0);
        }
        EXPECT_NEAR(level.car->transform().position().x, c.limit, 1e-4f);
        // Tilted back the other way, it leaves the limit at once.
        level.tilt(-c.tilt);
        level.frames(2);
        // Absolute values let one check serve both sides: moving in from 3 or from -14 makes the
        // distance from zero smaller.
        EXPECT_LT(std::fabs(level.car->transform().position().x), std::fabs(c.limit));
    }
}

// An obstacle placed straight ahead of the car on the front segment.
SceneObject& obstacleAhead(DriveLevel& level, const std::string& tag) {
    // As a child of the front segment the block rides towards the car with the road. From z = 6 it
    // has about 4 m to go to the car's nose, and half a second of road covers 20 m.
    SceneObject& block = level.engine.scene().createObject("Block", level.segments[0]);
    block.setTag(tag);
    block.transform().setPosition({0, 1.09f, 6});
    block.addComponent<BoxCollider>();
    return block;
}

TEST(Car, HittingAnObstacleCrashesTheCarAndOpensTheDeathPanel) {
    DriveLevel level;
    level.runFor(2.6);
    obstacleAhead(level, "Enemy");
    level.runFor(0.5);
    EXPECT_FALSE(RoadMooving::mooving);
    EXPECT_TRUE(level.deathPanel->activeSelf());
    EXPECT_FALSE(level.optionUi->activeSelf());
    EXPECT_TRUE(level.blood->enabled());
    EXPECT_TRUE(level.crashSound->enabled());
    EXPECT_FALSE(level.engineSound->enabled());
    EXPECT_TRUE(level.crashSounds->enabled());
    EXPECT_TRUE(CameraNikita::crash);
    // Freezing the body is what holds the car in place, so the later tilt has no effect.
    EXPECT_EQ(level.body->constraints, RigidbodyConstraints::freezeAll);

    // Nothing moves again: not the road, not the car, however the phone is tilted.
    const float roadZ = level.segments[1]->transform().position().z;
    const Vec3 carAt = level.car->transform().position();
    // A full tilt for two seconds would push a car that still steered to its right limit at x = 3.
    level.tilt(1);
    level.runFor(2);
    EXPECT_EQ(level.segments[1]->transform().position().z, roadZ);
    EXPECT_NEAR(Vec3::distance(level.car->transform().position(), carAt), 0, 1e-3f);
}

TEST(Car, AfterACrashTheRoadNeitherEndsNorSpeaksItsLastLine) {
    // The crash comes at about 3.1 s, before the four seconds are up, so the timer runs out on a
    // road that has already stopped. That sets finish, but not finishtotal.
    DriveLevel level({.timer = 4});
    level.runFor(2.6);
    obstacleAhead(level, "Enemy");
    level.runFor(0.5);
    ASSERT_FALSE(RoadMooving::mooving);
    SceneObject* front = level.manager->currectRoad.get();
    level.runFor(10);
    EXPECT_TRUE(level.manager->finish);
    EXPECT_FALSE(level.manager->finishtotal);
    EXPECT_EQ(level.manager->currectRoad.get(), front);
    EXPECT_EQ(level.oneShotsOf("closing"), 0);
    EXPECT_FALSE(level.toBeContinued->activeSelf());
    EXPECT_TRUE(level.deathPanel->activeSelf());
}

// The block is the same as in the crash test except for its tag, so contact alone must leave each
// flag, panel and sound as it was.
TEST(Car, TouchingSomethingThatIsNoObstacleChangesNothing) {
    DriveLevel level;
    level.runFor(2.6);
    obstacleAhead(level, "Untagged");
    level.runFor(0.5);
    EXPECT_TRUE(RoadMooving::mooving);
    EXPECT_FALSE(level.deathPanel->activeSelf());
    EXPECT_TRUE(level.optionUi->activeSelf());
    EXPECT_FALSE(level.blood->enabled());
    EXPECT_FALSE(level.crashSound->enabled());
    EXPECT_TRUE(level.engineSound->enabled());
    EXPECT_FALSE(CameraNikita::crash);
}

TEST(Car, ABarrierThatStopsTheRoadLeavesTheCarSteering) {
    DriveLevel level;
    level.runFor(2.6);
    SceneObject& barrier = obstacleAhead(level, "Untagged");
    barrier.addComponent<Destroy_By_Contact>();
    // The barrier is destroyed on contact, so the test keeps an ObjectRef, which then reads as
    // null, instead of using the reference afterwards.
    const ObjectRef hit = barrier.ref();
    level.runFor(0.5);
    EXPECT_EQ(hit.get(), nullptr);
    // Here the road stands still with plusSpeed at 0 while mooving stays true. A crash clears
    // mooving instead.
    EXPECT_EQ(RoadMooving::plusSpeed, 0);
    EXPECT_TRUE(RoadMooving::mooving);
    EXPECT_FALSE(level.deathPanel->activeSelf());

    const float roadZ = level.segments[1]->transform().position().z;
    level.tilt(0.5f);
    // Half tilt gives 5 m/s, so 0.2 s moves the car about 1 m, well over the 0.5 m asked for
    // below.
    level.runFor(0.2);
    EXPECT_EQ(level.segments[1]->transform().position().z, roadZ);
    EXPECT_GT(level.car->transform().position().x, 0.5f);
}

TEST(Car, TheRoadsLimitsAreAuthoredAsFourNumbers) {
    Warnings warnings;
    DriveLevel level;
    // The list is read in the order xMin, xMax, zMin, zMax. A list of another length or a bare
    // number is refused whole, with a warning each time.
    EXPECT_TRUE(reflection::set(*level.controle, "boundary", ValueList{-5.0f, 4.0f, -1.0f, 1.0f}));
    EXPECT_EQ(level.controle->boundary.xMin, -5);
    EXPECT_EQ(level.controle->boundary.xMax, 4);
    EXPECT_EQ(level.controle->boundary.zMax, 1);
    EXPECT_FALSE(reflection::set(*level.controle, "boundary", ValueList{-5.0f, 4.0f}));
    EXPECT_FALSE(reflection::set(*level.controle, "boundary", 3.0f));
    EXPECT_EQ(level.controle->boundary.xMin, -5) << "a rejected value leaves the limits as they were";
    EXPECT_EQ(warnings.count("expected [xMin, xMax, zMin, zMax]"), 2) << "the message says how to write them";
}

} // namespace
} // namespace gloam::test
