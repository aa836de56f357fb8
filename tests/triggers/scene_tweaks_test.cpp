// The small components of a level's objects: animation hooks, objects that remove themselves,
// spinning, the drawing order of obscured parts and the terrain's detail.

#include <cmath>

#include "platform/animation/animation.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain.h"
#include "triggers/animation_switches.h"
#include "triggers/render_tweaks.h"
#include "triggers/rotate.h"
#include "triggers/self_removal.h"
#include "volume_level.h"

namespace gloam::test {
namespace {

struct SceneTweaks : ::testing::Test, VolumeLevel {
    // A minute long, so that the delays of 30 s and 12.5 s tested below fall inside the clip and
    // its time does not wrap round.
    AnimationClipDesc walk{"walk", 60, true, {}, {}, ""};
    AnimationClipDesc mummy{"mummy", 2, true, {}, {}, ""};

    Animation& animated(SceneObject& o) {
        auto& a = o.addComponent<Animation>();
        a.clip = &walk;
        // The first clip is also the default one, which play() without a name starts; the second
        // has to be in the list to be played as well.
        a.clips = {&walk, &mummy};
        return a;
    }
};

TEST_F(SceneTweaks, AnimationActiveTurnsTheZombieToItsMummyClip) {
    SceneObject& zombie = thing("Zombie");
    Animation& clips = animated(zombie);
    auto& hook = thing("Event").addComponent<AnimationActive>();
    hook.Zombi = clips;
    clips.play();
    step();
    ASSERT_TRUE(clips.isPlaying("walk"));
    ASSERT_TRUE(reflection::call(hook, "AnimationOn"));
    EXPECT_TRUE(clips.isPlaying("mummy"));

    hook.Zombi = nullptr;
    EXPECT_TRUE(reflection::call(hook, "AnimationOn")) << "without a zombie, nothing happens";
}

TEST_F(SceneTweaks, AnimationDelayStartsTheDefaultClipPartOfTheWayIn) {
    struct Case {
        float delay;
        bool authored;
    };
    // The first case leaves the field alone and so pins the component's own default of 30 s; the
    // second proves that an authored value wins over it.
    for (const Case c : {Case{30, false}, Case{12.5f, true}}) {
        Animation* clips = nullptr;
        {
            // The scope closes before the checks, and no frame is stepped in between: the clip
            // must already be playing, at its offset, once creation is over.
            Engine::Construction build(engine);
            SceneObject& o = thing("Crowd");
            clips = &animated(o);
            auto& d = o.addComponent<AnimationDelay>();
            if (c.authored) d.delay = c.delay;
        }
        EXPECT_TRUE(clips->isPlaying("walk"));
        EXPECT_NEAR(clips->time("walk"), c.delay, 1e-3f);
        step(); // and it plays on from there
        EXPECT_NEAR(clips->time("walk"), c.delay + kFrame, 1e-3f);
    }
}

TEST_F(SceneTweaks, ScriptsActivateHandsTheAnimationToAnotherController) {
    Animator& own = controller("Lift");
    Animator& next = controller("Cabin", false);
    auto& hook = own.object().addComponent<ScriptsActivate>();
    // Only the controller to start is referenced. The one that stops is the one on the hook's own
    // object.
    hook.Grob = next.object();
    ASSERT_TRUE(reflection::call(hook, "ActivateScrpits"));
    EXPECT_FALSE(own.enabled());
    EXPECT_TRUE(next.enabled());
}

TEST_F(SceneTweaks, DestroyAfterRemovesItsObjectOnceItsTimeIsUp) {
    struct Case {
        float destroyTime;
        float timer;
        float lastSeen; // seconds after creation
    };
    // Each lastSeen is one frame of 0.02 s short of the time that remains. In the last case that
    // is 5 - 4.5 = 0.5 s, so the object must still be there at 0.48 s.
    const Case cases[] = {
        {5, 0, 4.98f}, // as authored by default
        {1, 0, 0.98f},
        {5, 4.5f, 0.48f}, // a timer authored part-way
    };
    for (const Case& c : cases) {
        SceneObject* o = nullptr;
        {
            Engine::Construction build(engine);
            o = &thing("Spark");
            auto& d = o->addComponent<destroyAfter>();
            // Skipped for 5, so that the first and the last case rest on the component's own
            // default and would notice if it changed.
            if (c.destroyTime != 5) d.destroyTime = c.destroyTime;
            d.timer = c.timer;
        }
        const ObjectRef spark = *o;
        // Rounded, not cut off: 0.48 / 0.02 may come out just under 24 in floats, and truncation
        // would then lose a frame. The two frames stepped afterwards leave one to spare for the
        // error that builds up in the timer.
        step(static_cast<int>(std::lround(c.lastSeen / kFrame)));
        EXPECT_TRUE(live(spark)) << c.destroyTime << ' ' << c.timer;
        step(2);
        EXPECT_FALSE(live(spark)) << c.destroyTime << ' ' << c.timer;
    }
}

TEST_F(SceneTweaks, DemoObjectsAreGoneBeforeTheFirstFrameIsOver) {
    // Declared outside the scope so that it can be checked after construction has ended and a
    // frame has run.
    ObjectRef shown;
    {
        Engine::Construction build(engine);
        SceneObject& o = thing("DemoSign");
        o.addComponent<demo>();
        shown = o;
    }
    step();
    EXPECT_FALSE(live(shown));
}

TEST_F(SceneTweaks, RotateSpinsAboutItsOwnForwardAxisByAStepAFrame) {
    // One second of play at two frame rates: the faster game spins further.
    for (const int fps : {30, 60}) {
        SceneObject& fan = thing("Fan");
        // A yaw of 90 degrees points the forward axis along +x. A spin about that axis leaves it
        // there and shows only in the up vector, which is why the two are checked apart.
        fan.transform().setEulerAngles({0, 90, 0});
        auto& spin = fan.addComponent<Rotate>();
        spin.speed = 2;
        for (int i = 0; i < fps; ++i)
            engine.step(1.0f / static_cast<float>(fps));
        const Transform& t = fan.transform();
        EXPECT_NEAR(Vec3::distance(t.forward(), {1, 0, 0}), 0, 1e-4f) << "its axis stays where it points";
        // A step of 2 degrees a frame gives 60 degrees at 30 fps and 120 at 60 fps. Both stay
        // below 180, beyond which the angle between two vectors would shrink again.
        EXPECT_NEAR(Vec3::angle(t.up(), {0, 1, 0}), 2.0f * static_cast<float>(fps), 0.01f) << fps << " fps";
        fan.destroy();
    }
}

TEST_F(SceneTweaks, ObscuredDrawsEveryPartButTheStoppedOnesJustAfterSolidGeometry) {
    const MaterialDesc stopped{"stopped", Color::white(), std::nullopt, ""};
    const MaterialDesc skin{"skin", Color::gray(), std::nullopt, ""};
    SceneObject& body = thing("Ghost");
    // A null parent puts the object at the root of the scene, outside the ghost, and a null
    // material leaves the renderer without one.
    auto rendered = [&](const char* name, const MaterialDesc* material, SceneObject* parent) -> Renderer& {
        SceneObject& o = engine.scene().createObject(name, parent);
        auto& r = o.addComponent<Renderer>();
        r.material = material;
        return r;
    };
    Renderer& own = rendered("Torso", &skin, &body);
    Renderer& hidden = rendered("Veil", &skin, &body);
    hidden.object().setActive(false);
    Renderer& kept = rendered("Eyes", &stopped, &body);
    Renderer& plain = rendered("Outline", nullptr, &body);
    Renderer& elsewhere = rendered("Tree", &skin, nullptr);
    body.addComponent<Obscured>().stoppedMaterial = &stopped;
    step();
    EXPECT_EQ(own.renderQueue, 2002);
    EXPECT_EQ(hidden.renderQueue, 2002) << "inactive parts too";
    EXPECT_EQ(plain.renderQueue, 2002);
    EXPECT_EQ(kept.renderQueue, Renderer::kGeometryQueue);
    EXPECT_EQ(elsewhere.renderQueue, Renderer::kGeometryQueue);

    // Added below the inactive Veil, so the search has to go deeper than direct children, pass
    // through inactive objects and run again after the first frame.
    Renderer& later = rendered("Hand", &skin, &hidden.object());
    step();
    EXPECT_EQ(later.renderQueue, 2002) << "a part added later follows at the next frame";
}

TEST_F(SceneTweaks, CollectDetailPatchesDisableKeepsTheTerrainBare) {
    Terrain& ground = thing("Ground").addComponent<Terrain>();
    thing("Settings").addComponent<CollectDetailPatches_Disable>();
    // Checked without stepping a frame: the component acts on the terrain as it is created.
    EXPECT_FALSE(ground.collectDetailPatches);
    EXPECT_FALSE(ground.drawsDetail());

    thing("Again").addComponent<CollectDetailPatches_Disable>(); // harmless a second time
    // The removal takes effect with the next frame, so the step has to come before the last
    // component is added, or that one would still find the terrain.
    ground.object().destroy();
    step();
    thing("Without").addComponent<CollectDetailPatches_Disable>(); // and without a terrain
}

} // namespace
} // namespace gloam::test
