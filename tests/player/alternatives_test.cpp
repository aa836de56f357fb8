// The alternative controllers and cameras some levels carry instead of the usual player.

#include "player_fixture.h"

#include "inventory/inventar.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/joystick.h"
#include "player/button_sprint.h"
#include "player/camera_control_tps.h"
#include "player/fps_controller.h"
#include "player/mous_look_sens.h"
#include "player/player_additional_control.h"
#include "player/smooth_mouse.h"

using namespace gloam;
using gloam::test::PlayerFixture;

namespace {

struct Alternatives : PlayerFixture {
    SceneObject& box(const char* name, Vec3 centre, Vec3 size) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // Adds an Animation with the clips Idle, Walk and Run, Idle being the default. The tests tell
    // the movement states apart by these names.
    Animation& cameraAnimation(SceneObject& o) {
        auto& a = o.addComponent<Animation>();
        for (const char* name : {"Idle", "Walk", "Run"})
            a.clips.push_back(clip(name, 1));
        a.clip = a.clips[0];
        return a;
    }
    // Gives an empty name when no clip is playing, so a comparison fails cleanly instead of
    // reading through a null pointer.
    static std::string playing(const Animation& a) {
        const AnimationClipDesc* c = a.playingClip();
        return c ? c->name : "";
    }
    // Length on the ground plane only, so that settling under gravity does not count as walking.
    static float flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

struct FpsWalk : Alternatives {
    SceneObject* player = nullptr;
    FPS_Controller* fps = nullptr;
    Animation* bob = nullptr;

    FpsWalk() {
        // The box is 1 high and centred at y = -0.5, so its top is at y = 0. A controller of
        // height 2 placed at y = 1 stands on it.
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        // The controller's speeds, clips and animation must be in place before it wakes, which
        // happens when this scope ends.
        Engine::Construction build(engine);
        player = &engine.scene().createObject("Player");
        player->transform().setPosition({0, 1, 0});
        auto& cc = player->addComponent<CharacterController>();
        cc.radius = 0.4f;
        cc.height = 2;
        player->addComponent<AudioSource>().playOnAwake = false;
        fps = &player->addComponent<FPS_Controller>();
        fps->speed = 4;
        fps->speedSprint = 7;
        fps->timeStep = 0.5f;
        fps->_clipStep.push_back(sound("step", 0.3f));
        bob = &cameraAnimation(engine.scene().createObject("Camera", player));
        fps->_animCamera = bob;
    }
    // Sets the axes directly and raises moveBool by hand, because this scene has no joystick. The
    // values skip the joystick's clamp to the unit circle, so (1, 1) reaches the controller as it
    // is.
    void stick(float x, float y) {
        engine.input().setAxis("Horizontal", x);
        engine.input().setAxis("Vertical", y);
        Joystick::moveBool = true;
    }
    Vec3 position() const { return player->transform().position(); }
};

TEST_F(FpsWalk, PartialDeflectionWalksAtPartialSpeedInTheObjectsFrame) {
    frames(10);
    // With this yaw, stick up means -x and stick right means +z, so a controller moving in world
    // axes would fail.
    player->transform().setEulerAngles({0, -90, 0}); // facing -x
    struct Case {
        Vec2 stick;
        Vec3 velocity;
    };
    // Half deflection gives half of the speed 4. The diagonal (1, 1) is longer than 1 but still
    // gives 4 in total, about 2.83 on each axis.
    for (const Case c : {Case{{0, 0.5f}, {-2, 0, 0}}, Case{{0, 1}, {-4, 0, 0}},
                         Case{{1, 1}, Vec3{-1, 0, 1}.normalized() * 4}}) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
        stick(c.stick.x, c.stick.y);
        const Vec3 from = position();
        // 50 frames of 0.02 s make one second, so the distance moved can be compared with the
        // velocity directly.
        frames(50);
        const Vec3 moved = position() - from;
        EXPECT_NEAR(moved.x, c.velocity.x, 0.03f);
        EXPECT_NEAR(moved.z, c.velocity.z, 0.03f);
        EXPECT_NEAR(position().y, 1, 0.1f); // gravity holds it on the floor
        EXPECT_EQ(playing(*bob), "Walk");
    }
}

TEST_F(FpsWalk, TheMapAndTheSprintButtonKeepItStillUnlessSprintIsCalled) {
    frames(10);
    stick(0, 1);
    // With the map open a fully deflected stick must not move the player, and a direct Sprint call
    // must not either.
    Inventar::Map = true;
    Vec3 from = position();
    frames(25);
    EXPECT_LT(flat(position() - from), 1e-4f);
    EXPECT_EQ(playing(*bob), "Idle");
    fps->Sprint();
    EXPECT_LT(flat(position() - from), 1e-4f);

    Inventar::Map = false;
    ButtonSprint::run = true; // the stick walks only while the sprint button is up
    // Measured afresh: the player stands still for 25 frames with the button down, and the sprint
    // distance below counts from the same point.
    from = position();
    frames(25);
    EXPECT_LT(flat(position() - from), 1e-4f);
    for (int i = 0; i < 50; ++i) {
        fps->Sprint(); // bound to a screen button, once a frame
        frames(1);
    }
    // Sprint moves the player once per call: 50 calls x 0.02 s x speed 7 = 7 units along +z.
    EXPECT_NEAR(position().z - from.z, 7, 0.05f);
    EXPECT_EQ(playing(*bob), "Run");
}

TEST_F(Alternatives, TheFollowCameraStandsBehindAndAboveAndComesInFrontOfWalls) {
    SceneObject& player = engine.scene().createObject("Hero");
    player.setTag("Player");
    SceneObject& camObject = engine.scene().createObject("FollowCamera");
    auto& cam = camObject.addComponent<CameraControlTPS>();
    // Without smoothing the camera reaches its place in a single frame, so exact positions can be
    // checked.
    cam.smooth = Smooth::Disabled;
    cam.rotationY = 40;
    frames(1);
    // The test never sets this tag; the component does.
    EXPECT_EQ(camObject.tag(), "MainCamera");
    EXPECT_LT((camObject.transform().position() - Vec3{0, 2.3f, -5}).magnitude(), 1e-4f);
    // The pitch is held to its limits and, without inversion, turned over.
    EXPECT_FLOAT_EQ(cam.rotationY, 15);
    // A pitch of -15 reads as 345, because Euler angles are reported from 0 to 360.
    EXPECT_NEAR(camObject.transform().localEulerAngles().x, 345, 1e-3);
    cam.inversionY = InversionY::Enabled;
    frames(1);
    EXPECT_NEAR(camObject.transform().localEulerAngles().x, 15, 1e-3);

    // A wall between: the camera comes to the hit's distance from the player, at the same height.
    box("Wall", {0, 0, -3}, {10, 10, 0.2f}); // its face at z = -2.9
    cam.inversionY = InversionY::Disabled;
    camObject.transform().setEulerAngles({0, 0, 0});
    frames(1);
    // The line from the player to the camera's usual place (0, 2.3, -5) meets the wall's face at z
    // = -2.9, at a height of 2.3 x 2.9 / 5 = 1.334. The slanted length to that point, about 3.19,
    // becomes the camera's distance along z.
    const float toHit = Vec3::distance({0, 0, 0}, {0, 2.3f * 2.9f / 5, -2.9f});
    EXPECT_LT((camObject.transform().position() - Vec3{0, 2.3f, -toHit}).magnitude(), 1e-3f);
}

TEST_F(Alternatives, TheSmoothFollowCameraClosesBySpeedTimesFrameTime) {
    SceneObject& player = engine.scene().createObject("Hero");
    player.setTag("Player");
    SceneObject& camObject = engine.scene().createObject("FollowCamera");
    // Starts at the final height, on the far side of the player, so that only z has to change.
    camObject.transform().setPosition({0, 2.3f, 5});
    camObject.addComponent<CameraControlTPS>(); // smooth by default, speed 8
    frames(1);
    // From z = 5 towards z = -5 by 8 x 0.02 of the way.
    EXPECT_NEAR(camObject.transform().position().z, 5 - 10 * 0.16f, 1e-3);
}

TEST_F(Alternatives, CrouchingShrinksTheCapsuleAStepAFrameAndLowersTheCamera) {
    SceneObject* body;
    SceneObject* cam;
    CapsuleCollider* capsule;
    Animation* anim;
    {
        Engine::Construction build(engine);
        body = &engine.scene().createObject("Player");
        body->transform().setPosition({0, 1, 0});
        capsule = &body->addComponent<CapsuleCollider>();
        capsule->height = 2;
        anim = &cameraAnimation(*body);
        cam = &engine.scene().createObject("Camera", body);
        cam->transform().setLocalPosition({0, 1.5f, 0});
        auto& crouch = body->addComponent<PlayerAdditionalControl>();
        crouch.Cam = cam->ref();
        crouch.PlayerColl = capsule;
    }
    frames(1);
    EXPECT_EQ(playing(*anim), "Idle");

    // The key is down for exactly one frame, which makes one toggle; crouching goes on after the
    // release.
    engine.input().setKey(Key::LeftControl, true);
    frames(1);
    engine.input().setKey(Key::LeftControl, false);
    ASSERT_TRUE(PlayerAdditionalControl::seat);
    EXPECT_NEAR(capsule->height, 2 - 3 * 0.02f, 1e-5);
    // The body sinks at half the rate at which the capsule shrinks. After one frame the height is
    // 1.94 and the centre 0.97, so the feet stay at y = 0.
    EXPECT_NEAR(body->transform().position().y, 1 - 1.5f * 0.02f, 1e-5);
    frames(30);
    // Stops on the first step past a third of the standing height.
    EXPECT_LE(capsule->height, 2.0f / 3);
    EXPECT_GT(capsule->height, 2.0f / 3 - 0.06f);
    // The camera takes longer than the capsule to settle, hence the extra frames before its height
    // is checked.
    frames(150);
    EXPECT_NEAR(cam->transform().localPosition().y, 0.5f, 0.01f);

    engine.input().setKey(Key::LeftControl, true); // and up again
    frames(1);
    engine.input().setKey(Key::LeftControl, false);
    frames(200);
    EXPECT_GE(capsule->height, 2);
    EXPECT_NEAR(cam->transform().localPosition().y, 1.5f, 0.01f);

    // Input on the look axis alone, with no walking, is enough to start the Run clip.
    engine.input().setAxis("Horizontal2", 0.2f);
    frames(1);
    EXPECT_EQ(playing(*anim), "Run");
}

TEST_F(Alternatives, LookControlsFreezeTheRotationOfTheirRigidBody) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "SmoothMouse" : "MousLookSens");
        SceneObject& o = engine.scene().createObject("Body");
        auto& rb = o.addComponent<Rigidbody>();
        // A constraint set beforehand must survive: the component has to add its flag, not
        // overwrite the value.
        rb.constraints = RigidbodyConstraints::freezePositionY;
        if (smooth)
            o.addComponent<SmoothMouse>();
        else
            o.addComponent<MousLookSens>();
        // No frame has been stepped, so the freeze must be applied as soon as the component is
        // added.
        EXPECT_EQ(rb.constraints,
                  RigidbodyConstraints::freezePositionY | RigidbodyConstraints::freezeRotation);
    }
}

} // namespace
