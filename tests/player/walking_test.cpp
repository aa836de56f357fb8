// Walking, sprinting and falling on real physics: a floor, a wall and a ledge, and the player's
// capsule driven by the stick and the sprint button.

#include "player_fixture.h"

#include <cmath>

#include "inventory/inventar.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer.h"
#include "player/button_sprint.h"
#include "player/first_person_controller.h"
#include "player/simple_player.h"

using namespace gloam;
using gloam::test::kFrame;
using gloam::test::PlayerFixture;

namespace {

// Each test drives the player's capsule through the input axes, the sprint button or the static
// flags, runs frames of real physics, and compares where it went with the hands' "num" and the
// camera's clip. The fixture builds the floor, the player with its camera and hands, and the
// sprint button; a test settles the capsule before it steers. Sprint, map and death are statics,
// not fields of the player, so tests can set them directly.
constexpr float kRunSpeed = 4;
constexpr float kGravity = 9.81f;

struct Walking : PlayerFixture {
    SceneObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    CharacterController* capsule = nullptr;
    Animation* bob = nullptr;
    Animator* hands = nullptr;
    ButtonSprint* sprint = nullptr;

    Walking() {
        // One unit high and centred at y = -0.5, so its top lies at y = 0.
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        // Held to the end of the constructor, so the components wake with the fields below already
        // set.
        Engine::Construction build(engine);
        player = &engine.scene().createObject("Player");
        player->setTag("Player");
        player->transform().setPosition({0, 1, 0}); // the capsule's centre: its feet on the floor
        capsule = &player->addComponent<CharacterController>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        player->addComponent<AudioSource>().playOnAwake = false;
        fpc = &player->addComponent<FirstPersonController>();
        fpc->m_RunSpeed = kRunSpeed;
        fpc->m_StickToGroundForce = 10;
        // Falling gains 9.81 * 2 = 19.62 units a second, each second; the ledge test reads this
        // field back.
        fpc->m_GravityMultiplier = 2;

        SceneObject& cam = engine.scene().createObject("Camera", player);
        bob = &cam.addComponent<Animation>();
        // The clip names are what cameraClip() returns, so the tests compare against these three
        // words.
        for (const char* name : {"Idle", "Walk", "Run"})
            bob->clips.push_back(clip(name, 1));
        bob->clip = bob->clips[0];
        hands = &animator(engine.scene().createObject("Hands", &cam),
                          controller("player_hands", "num", ParameterType::Int));
        fpc->_animCamera = bob;
        fpc->PlayerHand = hands;

        sprint = &engine.scene().createObject("UI_Button_Sprint").addComponent<ButtonSprint>();
        // The button and the controller share one camera Animation, so a run started by one and a
        // walk started by the other show up on the same object.
        sprint->_animationRun = bob;
        sprint->Player = fpc;
    }

    // The size goes on the collider, not on a scale, so it is the full extent in world units: 40
    // wide around x = 0 reaches from -20 to 20.
    SceneObject& box(const char* name, Vec3 centre, Vec3 size, Vec3 euler = {}) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(centre);
        o.transform().setEulerAngles(euler);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // The axes and moveBool are separate inputs and have to agree. There is no dead zone here:
    // 0.01 on one axis already counts as a touched stick, and only 0, 0 clears it.
    void stick(float x, float y) {
        engine.input().setAxis("Horizontal", x);
        engine.input().setAxis("Vertical", y);
        Joystick::moveBool = x != 0 || y != 0;
    }
    // Steering starts from a capsule that is known to be grounded. A failed assertion returns from
    // this helper only.
    void settle() {
        frames(10);
        ASSERT_TRUE(capsule->isGrounded());
    }
    Vec3 position() const { return player->transform().position(); }
    // Leaves y out, so sinking or falling never counts as walking.
    static float flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
    // Gives an empty string when nothing plays, which matches none of the clip names.
    std::string cameraClip() const {
        const AnimationClipDesc* c = bob->playingClip();
        return c ? c->name : "";
    }
};

// The deflection must not scale the speed: a push of 0.01 and a full diagonal, about 1.41 long,
// both have to cover 4 units in the second.
TEST_F(Walking, AnyDeflectionOfTheStickWalksAtFullSpeedInItsDirection) {
    settle();
    player->transform().setEulerAngles({0, 90, 0}); // facing +x: the stick's up walks along +x
    struct Case {
        Vec2 stick;
        // With the player turned to +x, its right is -z; so the stick at -0.3, 0, to the left, has
        // to walk along +z.
        Vec3 direction; // in the world
    };
    for (const Case c :
         {Case{{0, 1}, {1, 0, 0}}, Case{{0, 0.01f}, {1, 0, 0}}, Case{{-0.3f, 0}, {0, 0, 1}},
          Case{{1, 1}, Vec3{1, 0, -1}.normalized()}, Case{{0.02f, -0.02f}, Vec3{-1, 0, -1}.normalized()}}) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        stick(c.stick.x, c.stick.y);
        frames(1); // the first step turns the motion
        const Vec3 from = position();
        frames(50); // one second of physics steps
        const Vec3 moved = position() - from;
        EXPECT_NEAR(flat(moved), kRunSpeed, 0.02f);
        // A dot product above 0.999 allows about 2.6 degrees off the expected direction.
        EXPECT_GT(Vec3::dot(Vec3{moved.x, 0, moved.z}.normalized(), c.direction), 0.999f);
        EXPECT_NEAR(moved.y, 0, 0.01f);
        EXPECT_EQ(hands->getInteger("num"), 1);
        EXPECT_EQ(cameraClip(), "Walk");
    }
}

TEST_F(Walking, LettingGoOfTheStickStopsAtTheNextPhysicsStep) {
    settle();
    stick(0.5f, 0.5f);
    frames(20);
    stick(0, 0);
    frames(1);
    // Compared exactly: a speed that eased down over several frames would fail here.
    EXPECT_EQ(fpc->m_MoveDir.x, 0);
    EXPECT_EQ(fpc->m_MoveDir.z, 0);
    const Vec3 stopped = position();
    frames(25);
    EXPECT_LT(flat(position() - stopped), 1e-4f);
    EXPECT_EQ(hands->getInteger("num"), 0);
    EXPECT_EQ(cameraClip(), "Idle");
}

TEST_F(Walking, WalkingIntoAWallSlidesAlongIt) {
    box("Wall", {0, 1.5f, 2}, {40, 3, 0.5f}); // its face at z = 1.75
    settle();
    stick(1, 1); // half into the wall, half along it
    frames(100);
    const Vec3 p = position();
    // The capsule's centre stays its radius away from the face: 1.75 - 0.4 = 1.35, with 0.02
    // allowed for contact. The lower bound of 1.25 shows that it did reach the wall.
    EXPECT_LE(p.z, 1.75f - capsule->radius + 0.02f);
    EXPECT_GT(p.z, 1.75f - capsule->radius - 0.1f);
    // The diagonal's sideways part is 4 * 0.707 = 2.83 a second, so about 5.7 in two seconds; a
    // player caught on the wall would stay far below 4.
    EXPECT_GT(p.x, 4.0f); // kept going along the wall at the full speed's sideways part or more
}

TEST_F(Walking, WalkingOffALedgeFallsWithTheGravityMultiplier) {
    // The wide floor would still lie under the player past the ledge and catch the fall.
    engine.scene().find("Floor")->destroy();
    box("Ledge", {0, -0.5f, 0}, {4, 1, 4}); // ends at z = 2
    frames(1);
    settle();
    stick(0, 1);
    std::vector<float> fall; // m_MoveDir.y on each frame spent in the air after the first
    bool wasAirborne = false;
    // The edge is 2 units away, about 25 frames of walking, and the fall needs some 20 more; the
    // limit of 100 ends the loop if the capsule never leaves the ground, and the size check then
    // fails.
    for (int i = 0; i < 100 && fall.size() < 20; ++i) {
        frames(1);
        const bool airborne = !capsule->isGrounded();
        // Asking for two airborne frames in a row keeps the change from standing to falling out of
        // the list, so neighbouring entries differ by gravity alone.
        if (airborne && wasAirborne) fall.push_back(fpc->m_MoveDir.y);
        wasAirborne = airborne;
    }
    ASSERT_EQ(fall.size(), 20u);
    // Starts at 1 because each entry is compared with the one before; the step is -9.81 * 2 * 0.02
    // = -0.3924 a frame.
    for (std::size_t i = 1; i < fall.size(); ++i)
        EXPECT_NEAR(fall[i] - fall[i - 1], -kGravity * fpc->m_GravityMultiplier * kFrame, 1e-3f);
    EXPECT_LT(position().y, 0);
    EXPECT_NEAR(flat(fpc->m_MoveDir), kRunSpeed, 1e-3f); // still walking ahead as it falls
}

TEST_F(Walking, WithTheMapOpenNothingMovesAndNothingFalls) {
    settle();
    player->transform().setPosition({0, 5, 0}); // in the air
    Inventar::Map = true;
    stick(0, 1);
    // The stick and the sprint are both on, so the open map has to hold back walking, running and
    // gravity at once.
    ButtonSprint::run = true;
    frames(50);
    EXPECT_LT((position() - Vec3{0, 5, 0}).magnitude(), 1e-4f);
    EXPECT_EQ(cameraClip(), "Idle");
    EXPECT_EQ(hands->getInteger("num"), 0);

    // The fall after closing shows that the map held the player up, and not a capsule that had
    // stopped working.
    Inventar::Map = false;
    frames(5);
    EXPECT_LT(position().y, 5);
}

TEST_F(Walking, SprintingWithTheStickUntouchedRunsAheadAtTenUnitsASecond) {
    settle();
    player->transform().setEulerAngles({0, 90, 0});
    PointerEvent finger;
    // Handed straight to the button, with no hit test in between; the same event serves for the
    // release.
    sprint->onPointerDown(finger);
    ASSERT_TRUE(ButtonSprint::run);
    frames(1);
    const Vec3 from = position();
    frames(50);
    const Vec3 moved = position() - from;
    EXPECT_NEAR(moved.x, 10, 0.02f); // whatever m_RunSpeed is
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_EQ(hands->getInteger("num"), 2);
    EXPECT_EQ(cameraClip(), "Run");

    // Touching the stick walks at m_RunSpeed instead; the run's picture stays as it was.
    stick(0, 1);
    frames(1);
    const Vec3 walkFrom = position();
    frames(50);
    EXPECT_NEAR(flat(position() - walkFrom), kRunSpeed, 0.02f);
    EXPECT_EQ(hands->getInteger("num"), 2);
    EXPECT_EQ(cameraClip(), "Run");

    // The stick is centred before the button is let go, so nothing is left to walk for and the
    // release has to end in Idle.
    stick(0, 0);
    sprint->onPointerUp(finger);
    frames(1);
    EXPECT_FALSE(ButtonSprint::run);
    EXPECT_EQ(cameraClip(), "Idle");
    EXPECT_EQ(hands->getInteger("num"), 0);
}

TEST_F(Walking, AfterDeathTheHeldSprintButtonDoesNothing) {
    settle();
    SimplePlayer::PlayerDeathBool = true;
    // Set directly, so the controller meets a held sprint whatever the button itself does after
    // death.
    ButtonSprint::run = true;
    const Vec3 from = position();
    frames(50);
    EXPECT_LT(flat(position() - from), 1e-4f);
    // Only the run is ruled out; which other picture shows is left open.
    EXPECT_NE(hands->getInteger("num"), 2);
    EXPECT_NE(cameraClip(), "Run");
}

} // namespace
