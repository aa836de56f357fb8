// The player prefab placed in a level the way every level places it: the pieces are wired to
// each other inside the prefab, and the level binds its own screen and sounds.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effects.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_system.h"
#include "platform/ui/slider.h"
#include "player/button_sprint.h"
#include "player/camera_shake.h"
#include "player/first_person_controller.h"
#include "player/mous_look_sens.h"
#include "player/simple_player.h"
#include "support/content_files.h"

using namespace gloam;

namespace {

// Loads the real player prefab into a small yard and plays it through the input axes, the keys and
// the pointer. The tests look at both kinds of wiring: references between the prefab's own parts,
// and those the yard binds to its own panel, music and bar. After the load and a few settling
// frames, one test reads the references and the others check that movement, sprint, damage and
// grabbing reach the right components. Everything runs at 50 frames a second, so fifty frames make
// one second and a distance covered in them equals a speed.
constexpr float kFrame = 0.02f;

// A yard with a floor, the player standing on it and the level's side of the player: the sprint
// button, the death panel, the chase music and the health bar.
constexpr const char* kYard = R"({
  "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
    { "prefab": "prefabs/player", "id": "player", "position": [0, 0.9, 0],
      "components": { "SimplePlayer": { "_panelDeath": "@death_panel", "_MusikDeath": "@music#Animator",
                                        "_SliderHP": "@bar#Slider" } } },
    { "name": "ChaseMusic", "id": "music", "components": [
        { "type": "AudioSource", "clip": "clip:chase_music", "loop": true },
        { "type": "Animator", "controller": "controller:chase_music" } ] },
    { "name": "UI_PunnelDeath", "id": "death_panel", "active": false },
    { "name": "BarHP", "id": "bar", "components": [ { "type": "Slider", "maxValue": 100, "value": 100 } ] },
    { "name": "CanvasControl", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "UI_Button_Sprint", "components": [
          { "type": "UiRect", "size": [200, 200, 0] },
          { "type": "Image" },
          { "type": "ButtonSprint", "Player": "@player#FirstPersonController",
            "_animationRun": "@Player/Head/CameraRig#Animation" } ] } ] }
  ]
})";

struct PlayerPrefab : testing::Test {
    Engine engine;
    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;

    // The loading is done here and not in a constructor, because ASSERT macros return from the
    // function and cannot be used in constructors.
    void SetUp() override {
        resetAllStatics();
        // Starts from the source content directory, so the prefab and its assets are the real
        // ones; the yard scene is the one file the test adds.
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("scenes/player_yard.json", kYard);
        ASSERT_TRUE(test::useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow("player_yard"));
        // The objects come from content and not from code, so they are found by tag, which also
        // checks that the prefab carries these tags.
        player = engine.scene().findWithTag("Player");
        camera = engine.scene().findWithTag("MainCamera");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(camera, nullptr);
        // Gives the character time to settle. The floor's top is at 0, its centre being at -0.5
        // with a height of 1.
        frames(10);
    }
    void TearDown() override { resetAllStatics(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
    // Leaves the height out, so that settling onto the floor does not count as distance walked.
    static float flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

TEST_F(PlayerPrefab, IsWiredTogetherInsideAndToTheLevel) {
    auto* fpc = player->getComponent<FirstPersonController>();
    auto* health = player->getComponent<SimplePlayer>();
    ASSERT_NE(fpc, nullptr);
    ASSERT_NE(health, nullptr);
    // Compared with the player's own component and not just with null, so a reference to another
    // object's controller would fail.
    EXPECT_EQ(fpc->m_CharacterController.get(), player->getComponent<CharacterController>());
    EXPECT_TRUE(fpc->_audioSourse);
    EXPECT_TRUE(fpc->_animCamera);
    EXPECT_TRUE(fpc->PlayerHand);
    EXPECT_EQ(fpc->_clipStep.size(), 3u);
    // The look is split in two: the body turns left and right and the head tilts up and down, so
    // walking follows the body's yaw.
    EXPECT_EQ(player->getComponent<MousLookSens>()->axes, RotationAxes::MouseX);
    SceneObject* head = player->transform().find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getComponent<MousLookSens>()->axes, RotationAxes::MouseY);

    EXPECT_NE(camera->getComponent<Camera>(), nullptr);
    EXPECT_NE(camera->getComponent<ScreenBlood>(), nullptr);
    EXPECT_EQ(health->cam.get(), camera->getComponent<CameraShake>());
    EXPECT_EQ(health->blood.get(), camera->getComponent<Animator>());
    // This and the music are bound by the yard and not inside the prefab, so they show that the
    // level's overrides arrive.
    EXPECT_TRUE(health->_panelDeath);
    EXPECT_TRUE(health->_MusikDeath);
    EXPECT_TRUE(MousLookSens::MouseTrue);
    EXPECT_TRUE(fpc->m_PreviouslyGrounded); // standing on the floor
}

TEST_F(PlayerPrefab, WalksSprintsAndBleedsAsAnyLevelsPlayerDoes) {
    auto* fpc = player->getComponent<FirstPersonController>();
    Animator* hands = fpc->PlayerHand.get();

    // A slight push on purpose: the distance below still has to match the full m_RunSpeed, so the
    // strength of the push must not scale the speed.
    engine.input().setAxis("Vertical", 0.2f);
    Joystick::moveBool = true;
    frames(1);
    // Measured after one frame of walking, so that the start is left out of the distance.
    Vec3 from = player->transform().position();
    frames(50);
    EXPECT_NEAR(flat(player->transform().position() - from), fpc->m_RunSpeed, 0.05f);
    // The hands' "num" parameter is 1 for walking and 2 for sprinting.
    EXPECT_EQ(hands->getInteger("num"), 1);
    EXPECT_TRUE(fpc->_animCamera->isPlaying("Walk"));

    // The stick is released entirely, so the movement that follows comes from the sprint button
    // alone.
    engine.input().setAxis("Vertical", 0);
    Joystick::moveBool = false;
    // A finger on the sprint button, in the middle of the screen.
    engine.pointer().press({640, 360});
    frames(1);
    EXPECT_TRUE(ButtonSprint::run);
    from = player->transform().position();
    frames(50);
    // Ten units in one second without any axis input: the sprint sets its own forward speed.
    EXPECT_NEAR(flat(player->transform().position() - from), 10, 0.05f);
    EXPECT_EQ(hands->getInteger("num"), 2);
    engine.pointer().release();
    frames(1);
    EXPECT_FALSE(ButtonSprint::run);
    // With both the stick and the button released, the camera's animation goes back to resting.
    EXPECT_TRUE(fpc->_animCamera->isPlaying("Idle"));

    // A weapon volume's hit lands on the capsule's object.
    player->sendMessageUpwards("Damage", Value(10));
    // The default 100 less 10. The same hit has to reach the shake, the overlay, the blood and the
    // yard's bar, each through a different reference.
    EXPECT_FLOAT_EQ(player->getComponent<SimplePlayer>()->HP, 90);
    EXPECT_TRUE(camera->getComponent<CameraShake>()->active);
    EXPECT_EQ(camera->getComponent<Animator>()->getInteger("num"), 1);
    // Three times the damage over the health before the hit: 3 x 10 / 100.
    EXPECT_NEAR(ScreenBlood::bloodAmount, 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(engine.scene().find("BarHP")->getComponent<Slider>()->value, 90);
}

TEST_F(PlayerPrefab, TheHandsReachOutWhileTheGrabKeyIsHeldAndFallBackAfter) {
    // The same Animator that walking and sprinting drive, so the grab has to work beside the "num"
    // parameter.
    Animator* hands = player->getComponent<FirstPersonController>()->PlayerHand.get();
    ASSERT_NE(hands, nullptr);
    engine.input().setKey(Key::F, true);
    // The state is checked as well as the parameter, so the second frame leaves time for the
    // transition after the parameter changes.
    frames(2);
    EXPECT_TRUE(hands->getBool("isGrabbing"));
    EXPECT_EQ(hands->currentStateName(), "Grab");
    engine.input().setKey(Key::F, false);
    frames(2);
    EXPECT_FALSE(hands->getBool("isGrabbing"));
    // Nothing else moves the player here, so letting go leads back to "Idle" and not to a walking
    // state.
    EXPECT_EQ(hands->currentStateName(), "Idle");
}

} // namespace
