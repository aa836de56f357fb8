// Trigger and collision callbacks through the physics components.

#include <gtest/gtest.h>

#include "component_scene.h"

namespace gloam::test {
namespace {

// A player walking along +z at 5 m/s through a trigger volume 2 m deep (z = 4..6).
struct TriggerWalk : ComponentScene {
    BoxCollider& ground = floor();
    BoxCollider& volume = trigger("Volume", {0, 1, 5}, {2, 2, 2});
    ContactLog& volumeLog = volume.object().addComponent<ContactLog>();
    CharacterController& player = character("Player", {0, 0, 0}, "Player");
    ContactLog& playerLog = player.object().addComponent<ContactLog>();
    Walker& walker = player.object().addComponent<Walker>();
    TriggerWalk() { walker.velocity = {0, 0, 5}; }
};

TEST(PhysicsCallbacks, APlayerEntersStaysInAndLeavesATrigger) {
    TriggerWalk s;
    s.steps(150);
    ASSERT_EQ(s.volumeLog.count("trigger enter"), 1);
    ASSERT_EQ(s.volumeLog.count("trigger exit"), 1);
    const ContactLog::Entry& enter = *s.volumeLog.first("trigger enter");
    const ContactLog::Entry& exit = *s.volumeLog.first("trigger exit");
    EXPECT_EQ(enter.tag, "Player");
    EXPECT_EQ(enter.other, "Player");
    // Every step in between is a stay.
    EXPECT_EQ(s.volumeLog.count("trigger stay"), exit.step - enter.step - 1);
    // Through 2 m plus the capsule's 0.8 m at 5 m/s: about 28 steps inside.
    EXPECT_NEAR(exit.step - enter.step, 28, 2);
    // The player hears the same, about the volume.
    EXPECT_EQ(s.playerLog.count("trigger enter"), 1);
    EXPECT_EQ(s.playerLog.count("trigger exit"), 1);
    EXPECT_EQ(s.playerLog.first("trigger enter")->other, "Volume");
    // Standing on the floor is a collision of the character's, not the trigger's business.
    EXPECT_EQ(s.volumeLog.count("collision enter"), 0);
    EXPECT_EQ(s.playerLog.count("collision enter"), 1);
    EXPECT_EQ(s.playerLog.first("collision enter")->other, "Floor");
}

TEST(PhysicsCallbacks, AVolumeDeactivatedOrDisabledWithThePlayerInsideExitsOnce) {
    for (const bool deactivate : {true, false}) {
        SCOPED_TRACE(deactivate ? "object deactivated" : "collider disabled");
        TriggerWalk s;
        s.steps(60); // well inside (z = 6 - 1 at 50 steps)
        s.walker.velocity = {};
        ASSERT_EQ(s.volumeLog.count("trigger enter"), 1);
        ASSERT_EQ(s.volumeLog.count("trigger exit"), 0);
        if (deactivate)
            s.volume.object().setActive(false);
        else
            s.volume.setEnabled(false);
        s.steps(10);
        EXPECT_EQ(s.playerLog.count("trigger exit"), 1);
        EXPECT_EQ(s.volumeLog.count("trigger exit"), 1);
        const int staysBefore = s.playerLog.count("trigger stay");
        s.steps(10);
        EXPECT_EQ(s.playerLog.count("trigger stay"), staysBefore);
        // Back on, it is entered again.
        if (deactivate)
            s.volume.object().setActive(true);
        else
            s.volume.setEnabled(true);
        s.steps(2);
        EXPECT_EQ(s.playerLog.count("trigger enter"), 2);
    }
}

TEST(PhysicsCallbacks, StaticCollidersTouchingGiveNothing) {
    ComponentScene s;
    BoxCollider& ground = s.floor();
    ContactLog& groundLog = ground.object().addComponent<ContactLog>();
    BoxCollider& crate = s.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    ContactLog& crateLog = crate.object().addComponent<ContactLog>();
    BoxCollider& zone = s.trigger("Zone", {0, 0.5f, 0}, {3, 3, 3});
    ContactLog& zoneLog = zone.object().addComponent<ContactLog>();
    s.steps(20);
    EXPECT_TRUE(groundLog.entries.empty());
    EXPECT_TRUE(crateLog.entries.empty());
    EXPECT_TRUE(zoneLog.entries.empty());
}

TEST(PhysicsCallbacks, AFallingRigidbodyCollidesAndIsWrittenBack) {
    ComponentScene s;
    BoxCollider& table = s.box("Table", {0, 0.5f, 0}, {2, 1, 2});
    table.object().setTag("Furniture");
    ContactLog& tableLog = table.object().addComponent<ContactLog>();
    BoxCollider& cup = s.box("Cup", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto& body = cup.object().addComponent<Rigidbody>();
    ContactLog& cupLog = cup.object().addComponent<ContactLog>();
    // A sensor on a child of the cup, sticking out sideways through a static zone.
    SceneObject& sensor = s.object("Sensor", {2, 3, 0}, &cup.object());
    sensor.addComponent<SphereCollider>().radius = 0.2f;
    BoxCollider& zone = s.trigger("Zone", {2, 1.5f, 0}, {1, 1, 1});
    s.steps(100);

    // The cup rests on the table, and its object shows it.
    EXPECT_NEAR(cup.transform().position().y, 1.25f, 0.03f);
    EXPECT_NEAR(body.position().y, 1.25f, 0.03f);
    EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);
    EXPECT_NEAR(sensor.transform().position().y, 1.25f, 0.03f);

    ASSERT_EQ(cupLog.count("collision enter"), 1);
    const ContactLog::Entry& hit = *cupLog.first("collision enter");
    EXPECT_EQ(hit.tag, "Furniture");
    EXPECT_EQ(hit.collision.collider, &table);
    EXPECT_EQ(hit.collision.gameObject, &table.object());
    EXPECT_EQ(hit.collision.rigidbody, nullptr);
    EXPECT_GT(hit.collision.normal.y, 0.9f);         // from the table up towards the cup
    EXPECT_LT(hit.collision.relativeVelocity.y, -3); // the cup was falling onto it
    EXPECT_GT(cupLog.count("collision stay"), 10);
    ASSERT_EQ(tableLog.count("collision enter"), 1);
    EXPECT_EQ(tableLog.first("collision enter")->other, "Cup");
    EXPECT_EQ(tableLog.first("collision enter")->collision.rigidbody, &body);
    EXPECT_LT(tableLog.first("collision enter")->collision.normal.y, -0.9f);
    // The child's pass through the zone reaches the Rigidbody's object.
    EXPECT_EQ(cupLog.count("trigger enter"), 1);
    EXPECT_EQ(cupLog.first("trigger enter")->other, "Zone");
    EXPECT_EQ(zone.attachedRigidbody(), nullptr);
    EXPECT_EQ(sensor.getComponent<SphereCollider>()->attachedRigidbody(), &body);
}

TEST(PhysicsCallbacks, AKinematicBoardFallsWhenLetGo) {
    ComponentScene s;
    s.floor();
    BoxCollider& board = s.box("Board", {0, 2, 0}, {2, 0.1f, 0.5f});
    auto& body = board.object().addComponent<Rigidbody>();
    body.isKinematic = true;
    body.constraints = RigidbodyConstraints::freezeRotation;
    s.steps(25);
    EXPECT_NEAR(board.transform().position().y, 2, 1e-4f);
    body.setKinematic(false);
    s.steps(50);
    EXPECT_NEAR(board.transform().position().y, 0.05f, 0.03f);
    EXPECT_NEAR(Quat::angle(board.transform().rotation(), Quat::identity()), 0, 0.5f);
}

// Destroys its own object from a callback, and counts what it heard first.
class SelfDestruct : public Component {
  public:
    int enters = 0;
    void onTriggerEnter(Collider&) override {
        ++enters;
        object().destroy();
        object().setActive(false);
    }
};

TEST(PhysicsCallbacks, ACallbackThatDestroysItsOwnObjectIsSafe) {
    TriggerWalk s;
    auto& bomb = s.volume.object().addComponent<SelfDestruct>();
    const ObjectRef volume = s.volume.object();
    // The player's side of the same enter is still told, and then the exit, as the volume goes.
    s.steps(60);
    EXPECT_FALSE(volume);
    EXPECT_EQ(s.playerLog.count("trigger enter"), 1);
    EXPECT_EQ(s.playerLog.count("trigger exit"), 1);
    (void)bomb;
}

TEST(PhysicsCallbacks, ADestroyedSideExitsAsItGoes) {
    TriggerWalk s;
    s.steps(60);
    s.walker.velocity = {};
    ASSERT_EQ(s.playerLog.count("trigger enter"), 1);
    const Component* volume = &s.volume;
    s.volume.object().destroy();
    s.steps(1);
    ASSERT_EQ(s.playerLog.count("trigger exit"), 1);
    EXPECT_EQ(s.playerLog.first("trigger exit")->other, "Volume");
    s.steps(5);
    EXPECT_EQ(s.playerLog.count("trigger exit"), 1);
    // And the player's own end tells the floor, which keeps nothing of it.
    s.player.object().destroy();
    s.steps(2);
    (void)volume;
}

} // namespace
} // namespace gloam::test
