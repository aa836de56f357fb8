// The clown as a level brings it on: the girl monster walks through the volume that places it,
// the player turns to look at it, it runs at him and swings, and he gets away.

#include "clown_scene.h"
#include "enemies/simple_fire.h"
#include "player/simple_player.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "triggers/clown_triggers.h"

using namespace gloam;
using namespace gloam::test;

namespace {

struct ClownLevel : ClownScene {
    ClounAgressive* theClown = nullptr;
    CheckClown* check = nullptr;
    SimplePlayer* health = nullptr;
    SceneObject* spot = nullptr;
    SceneObject* girl = nullptr;

    ClownLevel() {
        Engine::Construction build(engine);
        player->transform().setPosition({0, 0, 0});
        capsule(*player);
        health = &player->addComponent<SimplePlayer>();
        check = &lookCheck(false);
        check->offset = {0, 1, 0};
        check->_clip = sound("scare");
        check->_AudioSourse = &player->addComponent<AudioSource>();

        theClown = &clown({0, 0, 0}, false);
        auto& body = theClown->object().addComponent<BoxCollider>();
        body.center = {0, 1, 0};
        body.size = {1, 2, 1};
        check->Enemy = theClown->object().ref();
        check->Clown = theClown;
        // Its reach: a trigger no look ray stops at.
        SceneObject& reach = engine.scene().createObject("Reach", &theClown->object());
        reach.setTag("Monstr_Cloun");
        auto& sphere = reach.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 1.5f;
        reach.addComponent<SimpleFire>();

        spot = &engine.scene().createObject("ClownIstant");
        SceneObject& spot = *this->spot;
        spot.transform().setPosition({3, 0, 6});
        spot.transform().setEulerAngles({0, 180, 0});
        SceneObject& volume = engine.scene().createObject("TriggerScriptActive");
        volume.transform().setPosition({12, 1, -12});
        auto& box = volume.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        auto& placing = volume.addComponent<TriggerScriptActive>();
        placing.Clown = theClown->object().ref();
        placing.Player = check;
        placing.ClownIstant = spot.ref();

        girl = &engine.scene().createObject("Girl");
        girl->setTag("EnemyG");
        girl->transform().setPosition({-12, 0, -12});
        capsule(*girl);
    }
    static void capsule(SceneObject& o) {
        auto& c = o.addComponent<CharacterController>();
        c.radius = 0.3f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
    }
};

TEST_F(ClownLevel, PlacedByTheGirlsVolumeSeenByThePlayerItChargesAndIsOutrun) {
    frames(2);
    ASSERT_FALSE(theClown->object().activeSelf());

    girl->transform().setPosition({12, 0, -12});
    frames(1);
    ASSERT_TRUE(theClown->object().activeSelf());
    EXPECT_TRUE(TriggerScriptActive::clown);
    // Off to the side of his view, it only walks after him.
    frames(10);
    EXPECT_EQ(theClown->stateValue(), 2);
    EXPECT_EQ(played("scare"), 0);
    EXPECT_TRUE(check->enabled());

    // He turns to it.
    const Vec3 toClown = theClown->transform().position() - player->transform().position();
    player->transform().setRotation(Quat::lookRotation({toClown.x, 0, toClown.z}));
    frames(1);
    EXPECT_EQ(played("scare"), 1);
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(theClown->stateValue(), 3);
    EXPECT_TRUE(musicOn());

    // Its swing lands.
    ASSERT_GE(framesUntil([&] { return health->HP < 100; }, 5), 0);
    EXPECT_EQ(theClown->stateValue(), 4);
    EXPECT_EQ(health->HP, 90);

    // He gets away; it gives up, and the level may bring a clown on again.
    player->transform().setPosition({-15, 0, -15});
    ASSERT_GE(framesUntil([&] { return !theClown->object().activeSelf(); }, 5), 0);
    EXPECT_FALSE(TriggerScriptActive::clown);
    EXPECT_FALSE(musicOn());
    EXPECT_FALSE(ClounAgressive::pikAtakMonstr);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(ClownLevel, PutDownOutOfThePlayersReachItGivesUpAtOnceAndLeavesNoClownMarked) {
    spot->transform().setPosition({14, 0, 14}); // four times its distance is 8 m
    girl->transform().setPosition({12, 0, -12});
    frames(1);
    EXPECT_FALSE(theClown->object().activeSelf());
    EXPECT_FALSE(TriggerScriptActive::clown) << "no clown is about";
    EXPECT_FALSE(check->enabled()) << "nothing to look at";
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

} // namespace
