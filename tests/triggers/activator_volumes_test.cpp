// The volumes that anything sets off, every time: a light switched on, an object switched off, a
// clip played, a controller started while a character turns round.

#include <cmath>

#include "platform/animation/animation.h"
#include "triggers/activator_volumes.h"
#include "volume_level.h"

namespace gloam::test {
namespace {

struct ActivatorVolumes : ::testing::Test, VolumeLevel {
    // Built as a level is, so that the volume's creation sees its authored fields.
    template <class T, class Setup> T& authored(Setup setup) {
        Engine::Construction build(engine);
        T& v = volume<T>();
        setup(v);
        return v;
    }
};

TEST_F(ActivatorVolumes, LightActivatorKeepsItsLightOffUntilTheFirstEntryAndOnAfterIt) {
    SceneObject& lamp = thing("Lamp", true);
    authored<LightActivator>([&](LightActivator& v) { v.toActivate = lamp; });
    EXPECT_FALSE(lamp.activeSelf()) << "authored on, it is off when the level starts";

    SceneObject& thrown = ball("Stone");
    enter(thrown);
    EXPECT_TRUE(lamp.activeSelf()) << "anything that enters lights it, not only the player";
    leave(thrown);
    step(10);
    EXPECT_TRUE(lamp.activeSelf());

    lamp.setActive(false); // something else of the level puts it out
    enter(*player);
    EXPECT_TRUE(lamp.activeSelf()) << "the volume stays armed";
    EXPECT_TRUE(live(lastVolume));
}

TEST_F(ActivatorVolumes, DeActivatorSwitchesItsObjectOffOnEveryEntry) {
    SceneObject& wall = thing("Wall");
    authored<DeActivator>([&](DeActivator& v) { v.obj = wall; });
    EXPECT_TRUE(wall.activeSelf());
    SceneObject& dog = body("Stray", "Untagged");
    for (SceneObject* who : {&dog, player}) {
        wall.setActive(true);
        enter(*who);
        EXPECT_FALSE(wall.activeSelf()) << who->name();
        leave(*who);
    }
    EXPECT_TRUE(live(lastVolume));
}

struct PlayedClip : ActivatorVolumes {
    AnimationClipDesc swing{"swing", 2, false, {}, {}, ""};
    Animation* door = nullptr;

    PlayedClip() {
        SceneObject& o = thing("Door");
        door = &o.addComponent<Animation>();
        door->clip = &swing;
        door->playAutomatically = false;
    }
};

TEST_F(PlayedClip, AnimationPlayerPlaysTheDefaultClipOfItsObjectOnEachEntry) {
    auto& v = authored<AnimationPlayer>([&](AnimationPlayer& p) { p.obj = door->object(); });
    EXPECT_EQ(v.anim.get(), door) << "taken from its object at creation";
    EXPECT_FALSE(door->isPlaying());

    enter(*player);
    EXPECT_TRUE(door->isPlaying("swing"));
    leave(*player);
    step(150); // the clip ends
    EXPECT_FALSE(door->isPlaying());

    enter(ball("Stone"));
    EXPECT_TRUE(door->isPlaying("swing")) << "again, for anything";
}

TEST_F(PlayedClip, AnimationPlayerWithoutAnAnimationOnItsObjectDoesNothing) {
    SceneObject& plain = thing("Plain");
    auto& v = authored<AnimationPlayer>([&](AnimationPlayer& p) {
        p.obj = plain;
        p.anim = door; // an authored value is replaced by what the object has: nothing
    });
    EXPECT_EQ(v.anim.get(), nullptr);
    enter(*player);
    EXPECT_FALSE(door->isPlaying());
}

struct TurningCharacter : ActivatorVolumes {
    static constexpr float kStartYaw = 20;
    SceneObject* character = nullptr;
    Animator* light = nullptr;
    PointLight21* volume = nullptr;

    TurningCharacter() {
        character = &thing("Storyteller");
        character->transform().setEulerAngles({10, kStartYaw, 5});
        light = &controller("Flicker");
        volume = &authored<PointLight21>([&](PointLight21& v) {
            v.toActivate = light->object();
            v.character = *character;
        });
    }
    float yaw() const { return character->transform().eulerAngles().y; }
};

TEST_F(TurningCharacter, PointLight21HoldsTheControllerOffAndTheCharacterStillUntilEntered) {
    EXPECT_EQ(volume->anim.get(), light);
    EXPECT_FALSE(light->enabled());
    EXPECT_NEAR(volume->rotY, kStartYaw, 1e-3f);
    step(50);
    EXPECT_NEAR(yaw(), kStartYaw, 1e-3f);
    EXPECT_FALSE(light->enabled());
}

TEST_F(TurningCharacter, PointLight21TurnsTheCharacterToward185DegreesEverMoreSlowly) {
    enter(*player);
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(volume->triggerIn);

    // Each frame closes 2 × 0.02 of the gap that is left (the entry's frame included).
    float expected = kStartYaw;
    float previous = kStartYaw;
    for (int frame = 1; frame <= 200; ++frame) {
        expected += (185 - expected) * 0.04f;
        if (frame > 1) step();
        ASSERT_NEAR(yaw(), expected, 0.05f) << "frame " << frame;
        ASSERT_GT(yaw(), previous);
        ASSERT_LT(yaw(), 185);
        previous = yaw();
    }
    EXPECT_NEAR(yaw(), 185, 0.1f);
    const Vec3 e = character->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f) << "its pitch is kept";
    EXPECT_NEAR(e.z, 5, 1e-3f) << "and its roll";
}

TEST_F(TurningCharacter, PointLight21ASecondEntryChangesNothing) {
    enter(*player);
    leave(*player);
    step(20);
    const float before = volume->rotY;
    // The turn goes on as if nothing had happened: one more frame's share of the gap.
    enter(*player);
    const float turned = before + (185 - before) * 0.04f;
    EXPECT_NEAR(volume->rotY, turned, 1e-3f);
    EXPECT_TRUE(light->enabled());
}

} // namespace
} // namespace gloam::test
