/*
 * Runs small scenes in 0.02 s steps and checks the contact events that each step reports: their
 * kind, sides, user values, order and repeatability. Each test builds a scene, moves or drops
 * bodies through it, and in several cases feeds the step's events to a per-pair log whose letters
 * are compared with an expected string. The list that `step` and `walk` return is the scene's own
 * vector, which the next step refills, so a test has to read it before stepping again.
 */
#include "physics_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace gloam::test {
namespace {

// Matches the pair in either order, so callers need not know which body is reported as a; tests
// that care about the side check it separately.
bool involves(const ContactEvent& e, BodyId x, BodyId y) {
    return (e.a == x && e.b == y) || (e.a == y && e.b == x);
}

// The events of one pair over a run, one letter a step: E enter, S stay, X exit, '.' nothing;
// t for trigger events, c for collisions.
struct PairLog {
    // Grows by one letter per `record` call, so a letter's index is the step number as long as
    // each step is recorded exactly once.
    std::string text;
    // Call it once for each step, even when the list is empty, because the '.' it then adds is
    // what shows a gap. Capital letters stand for trigger events and small ones for collisions, so
    // a pair reported as the wrong kind fails the comparison too.
    void record(const std::vector<ContactEvent>& events, BodyId x, BodyId y) {
        char c = '.';
        for (const ContactEvent& e : events) {
            if (!involves(e, x, y)) continue;
            // A second event for the pair finds c already set and fails here; the loop goes on, so
            // the later event's letter is the one kept.
            EXPECT_EQ(c, '.') << "two events for one pair in one step";
            switch (e.type) {
            case ContactType::TriggerEnter:
                c = 'E';
                break;
            case ContactType::TriggerStay:
                c = 'S';
                break;
            case ContactType::TriggerExit:
                c = 'X';
                break;
            case ContactType::CollisionEnter:
                c = 'e';
                break;
            case ContactType::CollisionStay:
                c = 's';
                break;
            case ContactType::CollisionExit:
                c = 'x';
                break;
            }
        }
        text += c;
    }
};

// Collapses runs of stays so a log reads as its shape: "..ESSSSX.." becomes "..ES*X..".
std::string shape(const std::string& log) {
    // A single stay keeps its letter and two or more become the letter and a star: "...ESX" gives
    // ".ESX", while "...ESSSX.." gives ".ES*X.". Tests can then ignore exactly how many steps a
    // contact lasted.
    std::string out;
    for (size_t i = 0; i < log.size(); ++i) {
        const char c = log[i];
        // Once a star is written, it swallows the stays that follow; without this check the third
        // S of "SSS" would find '*' at the back and be added as a new letter.
        if ((c == 'S' || c == 's') && !out.empty() && (out.back() == '*')) continue;
        if ((c == 'S' || c == 's') && !out.empty() && out.back() == c) {
            out.push_back('*');
            continue;
        }
        // Quiet steps shrink to one dot without a star, so a leading "." only says that at least
        // one step passed before the first event.
        if (c == '.' && !out.empty() && out.back() == '.') continue;
        out.push_back(c);
    }
    return out;
}

// A character walking along +z at 5 m/s through a trigger volume 2 deep at z = 4..6.
struct TriggerWalk : PhysicsScene {
    // Members are initialised in this order after the base scene, so the world exists before the
    // first body is added to it.
    BodyId ground = floor();
    BodyId volume = trigger({0, 1, 5}, {1, 1, 1}, 42);
    BodyId walker = character({0, 0, 0}, 7);
};

TEST(PhysicsContacts, CharacterEntersStaysInAndLeavesATrigger) {
    TriggerWalk s;
    PairLog log;
    // -1 marks an event not yet seen; if neither came, the difference of 0 fails the final check
    // against 28.
    int enterStep = -1, exitStep = -1;
    for (int i = 0; i < 150; ++i) {
        // The -1 in y presses the character onto the floor while z advances 5 × 0.02 = 0.1 a step,
        // so 150 steps cover 15 units, well past the volume.
        const auto& events = s.walk(s.walker, {0, -1, 5});
        log.record(events, s.volume, s.walker);
        for (const ContactEvent& e : events) {
            if (!involves(e, s.volume, s.walker)) continue;
            // The trigger is always side a.
            EXPECT_EQ(e.a, s.volume);
            EXPECT_EQ(e.userA, 42u);
            EXPECT_EQ(e.userB, 7u);
            // The capsule's radius is 0.4, so its front and back lie that far from its position.
            // An enter may come at most one step of 0.1 after the front crosses z = 4, plus 0.02
            // of slack, and an exit likewise after the back crosses z = 6.
            const float front = s.position(s.walker).z + 0.4f, back = s.position(s.walker).z - 0.4f;
            if (e.type == ContactType::TriggerEnter) {
                enterStep = i;
                EXPECT_GT(front, 4.0f);
                EXPECT_LT(front, 4.0f + 0.1f + 0.02f);
            }
            if (e.type == ContactType::TriggerExit) {
                exitStep = i;
                EXPECT_GT(back, 6.0f);
                EXPECT_LT(back, 6.0f + 0.1f + 0.02f);
            }
        }
    }
    EXPECT_EQ(shape(log.text), ".ES*X.");
    // Inside for (2 + 0.8) / 0.1 steps, give or take the skin.
    EXPECT_NEAR(exitStep - enterStep, 28, 1);
}

TEST(PhysicsContacts, DisablingATriggerWithTheCharacterInsideExitsOnce) {
    TriggerWalk s;
    // Starts the character in the middle of the volume, so the first recorded step is already the
    // enter.
    s.world.setPose(s.walker, {0, 0, 5}, Quat::identity());
    PairLog log;
    for (int i = 0; i < 4; ++i)
        log.record(s.walk(s.walker, {0, -1, 0}), s.volume, s.walker);
    s.world.setEnabled(s.volume, false);
    for (int i = 0; i < 4; ++i)
        log.record(s.walk(s.walker, {0, -1, 0}), s.volume, s.walker);
    s.world.setEnabled(s.volume, true);
    for (int i = 0; i < 3; ++i)
        log.record(s.walk(s.walker, {0, -1, 0}), s.volume, s.walker);
    // Compared without `shape` because the exact steps matter: four inside give ESSS, the four
    // after disabling give one exit and three quiet steps, and enabling again begins with a new
    // enter, not a stay.
    EXPECT_EQ(log.text, "ESSSX...ESS");

    // Removing it exits too, with the ids and user values it had.
    s.world.removeBody(s.volume);
    const auto& events = s.step();
    // Searched for by type because the character's contact with the floor is in the same list.
    auto exit = std::find_if(events.begin(), events.end(),
                             [&](const ContactEvent& e) { return e.type == ContactType::TriggerExit; });
    ASSERT_NE(exit, events.end());
    EXPECT_EQ(exit->a, s.volume);
    EXPECT_EQ(exit->userA, 42u);
    EXPECT_EQ(exit->b, s.walker);
    // This step refills the vector that `exit` points into, so the iterator must not be used from
    // here on. A size of one also shows that the exit is not repeated.
    EXPECT_TRUE(s.step().size() == 1); // only the character on the floor remains
}

TEST(PhysicsContacts, StaticCollidersAndStaticTriggersGiveNothing) {
    PhysicsScene s;
    s.floor();
    // The boxes reach down to y = -0.5 and overlap the floor, each other and the trigger, so the
    // silence below comes from none of them moving, not from a lack of contact.
    s.box({0, 0.5f, 0}, {1, 1, 1});
    s.box({0.5f, 0.5f, 0}, {1, 1, 1});
    s.trigger({0, 0.5f, 0}, {2, 2, 2});
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(s.step().empty());
}

TEST(PhysicsContacts, FallingBodyHittingABoxEntersOnceThenStays) {
    PhysicsScene s;
    const BodyId table = s.box({0, 0.5f, 0}, {2, 0.5f, 2}, 11);
    // The crate's underside starts at 2.75 and the table's top is at 1, a fall of 1.75, which
    // gives a speed of about √(2 × 9.81 × 1.75) = 5.9 at contact.
    const BodyId crate = s.dynamicBox({0, 3, 0}, {0.25f, 0.25f, 0.25f}, 22);
    PairLog log;
    for (int i = 0; i < 100; ++i) {
        const auto& events = s.step();
        log.record(events, table, crate);
        for (const ContactEvent& e : events) {
            if (e.type != ContactType::CollisionEnter) continue;
            EXPECT_EQ(e.a, table);
            EXPECT_EQ(e.userA, 11u);
            EXPECT_EQ(e.b, crate);
            EXPECT_EQ(e.userB, 22u);
            // The normal points from the crate (b) to the table (a); the table is still, the crate falls.
            EXPECT_LT(e.normal.y, -0.99f);
            // The sign shows the velocity is a's minus b's: 0 - (-5.9) is positive.
            EXPECT_GT(e.relativeVelocity.y, 5.0f);
            EXPECT_NEAR(e.point.y, 1.0f, 0.05f);
        }
    }
    // No exit may appear, so the crate must not bounce clear of the table after the first touch.
    EXPECT_EQ(shape(log.text), ".es*");
    EXPECT_NEAR(s.position(crate).y, 1.25f, 0.02f);
}

TEST(PhysicsContacts, DynamicBodyFallingThroughATrigger) {
    PhysicsScene s;
    s.floor();
    // The zone spans y = 1.5 to 2.5. The ball leaves it once its centre is below 1.3 and comes to
    // rest at 0.2, so the exit happens before the floor stops it.
    const BodyId zone = s.trigger({0, 2, 0}, {2, 0.5f, 2});
    const BodyId ball = s.dynamicBox({0, 5, 0}, {0.2f, 0.2f, 0.2f});
    PairLog log;
    for (int i = 0; i < 100; ++i)
        log.record(s.step(), zone, ball);
    EXPECT_EQ(shape(log.text), ".ES*X.");
}

TEST(PhysicsContacts, KinematicBodiesTakePartCharactersCollide) {
    PhysicsScene s;
    const BodyId ground = s.floor();
    BodyDesc d;
    d.shape = Shape::box({0.5f, 0.5f, 0.5f});
    d.motion = Motion::Kinematic;
    d.position = {5, 3, 0};
    const BodyId lift = s.world.addBody(d);
    const BodyId a = s.character({0, 0, 0});
    const BodyId b = s.character({0, 0, 2});
    PairLog liftLog, charactersLog, groundLog;
    for (int i = 0; i < 40; ++i) {
        // The lift comes down onto the floor; b walks into a.
        s.world.setPose(lift, {5, std::max(0.5f, 3 - 0.1f * i), 0}, Quat::identity());
        // Moved directly because `walk` would also step the world, and the loop needs one step for
        // both characters.
        s.world.moveCharacter(b, {0, -0.02f, -0.1f});
        const auto& events = s.walk(a, {0, -1, 0});
        liftLog.record(events, ground, lift);
        charactersLog.record(events, a, b);
        groundLog.record(events, ground, a);
    }
    EXPECT_EQ(shape(liftLog.text), ".es*");
    EXPECT_EQ(shape(charactersLog.text), ".es*");
    // There is no leading dot because this character starts with its feet on the floor and touches
    // it in the first step.
    EXPECT_EQ(shape(groundLog.text), "es*");
    EXPECT_GT(s.position(b).z, 0.8f - 0.05f); // b stopped at a
}

TEST(PhysicsContacts, LayersThatDoNotCollideGiveNoEvents) {
    PhysicsScene s;
    // The pair is set as (0, 5) and read back at the end as (5, 0), so the setting must hold in
    // both orders.
    s.world.setLayersCollide(0, 5, false);
    s.floor();
    BodyDesc d;
    d.shape = Shape::box({0.25f, 0.25f, 0.25f});
    d.motion = Motion::Dynamic;
    d.layer = 5;
    d.position = {0, 1, 0};
    const BodyId ghost = s.world.addBody(d);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(s.step().empty());
    EXPECT_LT(s.position(ghost).y, -1); // fell through the floor
    EXPECT_FALSE(s.world.layersCollide(5, 0));
}

TEST(PhysicsContacts, EventsComeOutSortedBySlot) {
    PhysicsScene s;
    s.floor();
    for (int i = 0; i < 6; ++i)
        s.dynamicBox({i * 2.0f, 0.24f, 0}, {0.25f, 0.25f, 0.25f});
    s.step();
    const auto& events = s.step();
    ASSERT_EQ(events.size(), 6u);
    // The floor is added first and the boxes after it, so the boxes are expected in slots 1 to 6,
    // in that order.
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].b.index, i + 1);
}

// The same inputs give the same steps, to the bit.
TEST(PhysicsContacts, RunsAreDeterministic) {
    // Each call builds a fresh scene, so the two runs share no state.
    auto run = [] {
        PhysicsScene s;
        s.floor();
        s.trigger({3, 1, 3}, {1, 1, 1});
        std::vector<BodyId> bodies;
        // The boxes are 0.5 tall, start 0.6 apart and each sits 0.1 further along x, so they land
        // on one another off centre, where a small difference would soon grow.
        for (int i = 0; i < 8; ++i)
            bodies.push_back(s.dynamicBox({0.1f * i, 1.0f + 0.6f * i, 0.05f * i}, {0.25f, 0.25f, 0.25f}));
        const BodyId walker = s.character({-3, 0, -3});
        std::vector<float> trace;
        std::vector<int> kinds;
        for (int step = 0; step < 200; ++step) {
            s.world.moveCharacter(walker, Vec3{1, -0.5f, 1} * (3 * kStep));
            for (const ContactEvent& e : s.step()) {
                // Packs type and both slots into one number: type 1 with slots 0 and 3 gives
                // 1000003. Slots must stay below 1000 to remain distinct, and this scene has 11
                // bodies.
                kinds.push_back(int(e.type) * 1000000 + int(e.a.index) * 1000 + int(e.b.index));
                trace.insert(trace.end(), {e.point.x, e.point.y, e.normal.z, e.relativeVelocity.y});
            }
            for (BodyId b : bodies) {
                const Pose p = s.world.pose(b);
                trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z, p.rotation.w});
            }
        }
        return std::make_pair(kinds, trace);
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    // Stops on a mismatch because the `std::equal` below takes only the start of the second range
    // and would read past its end if it were shorter.
    ASSERT_EQ(first.second.size(), second.second.size());
    EXPECT_TRUE(std::equal(first.second.begin(), first.second.end(), second.second.begin(),
                           [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }));
}

} // namespace
} // namespace gloam::test
