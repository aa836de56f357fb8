// The short scenes: the pig's death that hands the view back, the ghost pig that walks and
// blinks, the screamer and the raven that fly at a target and vanish, and the watching witch.

#include "animal_scene.h"
#include "enemies/pig.h"
#include "enemies/pig_ghost.h"
#include "enemies/pig_screamer.h"
#include "enemies/voron_screem.h"
#include "enemies/witch.h"
#include "platform/render/renderer.h"
#include "world/instruktion.h"

namespace gloam::test {
namespace {

// --- The pig's death scene

struct PigDeathScene : AnimalScene {
    // The renderer holds a pointer to its material, and the tests compare addresses, so each
    // colour needs an object of its own that outlives the scene.
    MaterialDesc pink{"pink", Color{1, 0.6f, 0.7f, 1}, {}, ""};
    MaterialDesc black{"black", Color{0, 0, 0, 1}, {}, ""};
    MaterialDesc skin{"skin", Color{0.8f, 0.7f, 0.6f, 1}, {}, ""};
    // Stays null when the scene is built without the registry, so only tests that build with it
    // may use it.
    Instruktion* registry = nullptr;
    SceneObject* scene = nullptr;
    Renderer* body = nullptr;
    SceneObject* mask = nullptr;

    void build(bool withRegistry) {
        Engine::Construction build(engine);
        if (withRegistry) {
            SceneObject& r = engine.scene().createObject("INSTRUCTION");
            r.setTag("INSTRUKTION");
            registry = &r.addComponent<Instruktion>();
            // Every registry object starts in the opposite state to the one expected at the end,
            // so each handover shows as a change.
            registry->BlakWindows = place("BlakWindows", {}, false);
            registry->CameraQuest = place("CameraQuest", {});
            // Gives each of the four fields its own inactive object by writing through a pointer
            // to the field.
            for (ObjectRef* o : {&registry->Player, &registry->AllEnemies, &registry->CanvasUI,
                                 &registry->CanvasControl})
                *o = place("Off", {}, false);
        }
        mask = &place("Mask", {}, false);
        // Created inactive so that nothing of the death scene runs until a test switches it on.
        scene = &place("PigDeathScene", {}, false);
        auto& animation = scene->addComponent<Animation>();
        for (const AnimationClipDesc& c : clips) animation.clips.push_back(&c);
        SceneObject& pigBody = place("PigBody", {});
        // As a child of the scene, the body is shown and hidden together with it.
        pigBody.transform().setParent(scene);
        body = &pigBody.addComponent<Renderer>();
        body->material = &skin;
        Pig& pig = scene->addComponent<Pig>();
        pig.pig = pigBody;
        pig.mask = *mask;
        pig.pink = &pink;
        pig.black = &black;
    }
    // An empty reference counts as off instead of being dereferenced.
    bool on(const ObjectRef& o) const { return o && o->activeSelf(); }
};

TEST_F(PigDeathScene, ThePigTurnsBlackDiesAndHandsTheViewBack) {
    build(true);
    frames(5);
    EXPECT_EQ(body->material, &skin); // nothing until the scene is switched on
    scene->setActive(true);
    // The scene object destroys itself at the end, so later checks go through this reference
    // rather than the pointer.
    const ObjectRef self = scene->ref();
    EXPECT_EQ(body->material, &pink);
    // The waits add up to moments on either side of each step: pink at 3.9 s and black at 4.1, the
    // clip playing at 5.1, the scene still there at 9.9 and gone at 10.1.
    runFor(3.9);
    EXPECT_EQ(body->material, &pink);
    runFor(0.2);
    EXPECT_EQ(body->material, &black);
    EXPECT_EQ(playing(self), "");
    runFor(1.0);
    EXPECT_EQ(playing(self), "DeathBlack");
    runFor(4.8);
    EXPECT_TRUE(on(self));
    EXPECT_FALSE(on(registry->BlakWindows));
    EXPECT_TRUE(on(registry->CameraQuest));

    runFor(0.2);
    EXPECT_TRUE(gone(self));
    EXPECT_TRUE(on(registry->BlakWindows));
    EXPECT_TRUE(on(*mask));
    EXPECT_FALSE(on(registry->CameraQuest));
    for (const ObjectRef* o : {&registry->Player, &registry->AllEnemies, &registry->CanvasUI, &registry->CanvasControl})
        EXPECT_TRUE(on(*o));
}

TEST_F(PigDeathScene, WithoutTheRegistryTheSceneStopsAtItsFirstStep) {
    build(false);
    scene->setActive(true);
    // Longer than the ten seconds the full scene takes, so any later step would have shown by now.
    runFor(12);
    EXPECT_TRUE(on(scene->ref()));
    // Not even the first change, to pink, has happened.
    EXPECT_EQ(body->material, &skin);
    EXPECT_FALSE(mask->activeSelf());
}

// --- The ghost pig

TEST_F(AnimalScene, TheGhostPigWalksFadesBlinksToAPointAndWalksOn) {
    SceneObject& point = place("GhostPoint", {0, 0, 12});
    PigGhost& ghost = animal<PigGhost>({0, 0, -12}, [&](PigGhost& g) {
        g.points.push_back(point.ref());
        g.speedWalk = 3;
    }, "PigGhost");
    const ObjectRef self = ghost.object().ref();
    EXPECT_EQ(agentOf(ghost).speed, 3);
    frames(1);
    EXPECT_EQ(playing(self), "Walk2");
    // It starts 24 from the point and begins to fade within 5 of it, after about 19 of walking or
    // a little over 6 s at a speed of 3.
    ASSERT_GT(framesUntil([&] { return playing(self) == "IdleDisApiart"; }), 0);
    EXPECT_LE(Vec3::distance(ghost.transform().position(), point.transform().position()), 5.0f);
    EXPECT_GT(Vec3::distance(ghost.transform().position(), point.transform().position()), 4.5f);
    EXPECT_EQ(agentOf(ghost).speed, 0);

    // Probes at 3.9 and 4.1 s place the end of the fade at about 4 s. The ghost was more than 4.5
    // away with its speed at 0, so standing on the point now means that it jumped there.
    runFor(3.9);
    EXPECT_EQ(playing(self), "IdleDisApiart");
    runFor(0.2);
    EXPECT_EQ(playing(self), "IdleApiart");
    EXPECT_LT(Vec3::distance(ghost.transform().position(), point.transform().position()), 0.01f);
    // Counted from the fade, this is 6.9 s and the next probe 7.1, so the pause after the blink
    // lasts about 3 s.
    runFor(2.8);
    EXPECT_EQ(playing(self), "IdleApiart");
    // Walking on to the only point, where it already stands: straight into the next fade.
    runFor(0.2);
    EXPECT_EQ(playing(self), "IdleDisApiart");
    EXPECT_EQ(agentOf(ghost).speed, 0);
}

TEST_F(AnimalScene, TheGhostPigBlinksOnlyToItsPoints) {
    std::vector<Vec3> spots{{-12, 0, 12}, {12, 0, 12}, {0, 0, -14}};
    PigGhost& ghost = animal<PigGhost>({0, 0, 0}, [&](PigGhost& g) {
        for (Vec3 p : spots) g.points.push_back(place("GhostPoint", p).ref());
        g.speedWalk = 5;
    }, "PigGhost");
    const ObjectRef self = ghost.object().ref();
    for (int blink = 0; blink < 4; ++blink) {
        ASSERT_GT(framesUntil([&] { return playing(self) == "IdleApiart"; }, 40), 0);
        float nearest = 1e9f;
        // Measures to the nearest point, because the test does not assume which one the ghost
        // picks.
        for (Vec3 p : spots) nearest = std::min(nearest, Vec3::distance(ghost.transform().position(), p));
        EXPECT_LT(nearest, 0.01f);
        // Waits until this pause is over; otherwise the next round would find the same clip still
        // playing and count one blink twice.
        ASSERT_GT(framesUntil([&] { return playing(self) != "IdleApiart"; }, 40), 0);
    }
}

TEST_F(AnimalScene, AGhostPigWithoutPointsStandsStill) {
    PigGhost& ghost = animal<PigGhost>({0, 0, 0}, [&](PigGhost& g) { g.speedWalk = 3; }, "PigGhost");
    runFor(2);
    EXPECT_NEAR(Vec3::distance(ghost.transform().position(), {0, 0, 0}), 0, 0.01f); // on the navmesh's surface
    // With no points to walk to, no sequence may be left running either.
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

// --- The fliers

struct Flight {
    const char* name;
    float dt;
    // At 0.1 a frame, half a second is 25 frames and 2.5 units at 50 fps, but 50 frames and 5
    // units at 100 fps. The raven covers 5 a second, so 2.5 at both rates.
    float screamerMoved; // after 0.5 s of game time
    float ravenMoved;
};

TEST_F(AnimalScene, TheScreamerFliesByTheFrameAndTheRavenByTheSecond) {
    for (const Flight& f : {Flight{"50 fps", 0.02f, 2.5f, 2.5f}, Flight{"100 fps", 0.01f, 5.0f, 2.5f}}) {
        SCOPED_TRACE(f.name);
        SceneObject& target = place("Target", {0, 0, 30});
        auto& screamer = animal<Pig_screamer>({-2, 0, 0}, [&](Pig_screamer& s) {
            s.point = target.ref();
            s.Speed = 0.1f;
        }, "Pig_screamer", Moves::Flying);
        auto& raven = animal<VoronScreem>({2, 0, 0}, [&](VoronScreem& v) {
            v.target = target.ref();
            v.speed = 5;
        }, "Voron", Moves::Flying);
        const ObjectRef ravenObject = raven.object().ref();
        frames(1); // both wake and the screamer takes its first step
        const Vec3 screamerFrom = screamer.transform().position();
        runFor(0.3);
        EXPECT_EQ(raven.transform().position(), (Vec3{2, 0, 0})); // waits for its cue
        EXPECT_EQ(playing(ravenObject), "");
        raven.Active = true;
        // The loop below runs to a moment in game time instead of a number of frames, with a small
        // margin so that rounding does not add an extra frame.
        const double started = engine.time().time();
        const Vec3 ravenFrom = raven.transform().position();
        while (engine.time().time() < started + 0.5 - 1e-6) engine.step(f.dt);
        EXPECT_EQ(playing(ravenObject), "fly");
        EXPECT_NEAR(Vec3::distance(raven.transform().position(), ravenFrom), f.ravenMoved, 1e-3f);
        // 15 frames at 50 fps before the raven's cue, then those of the half second.
        EXPECT_NEAR(Vec3::distance(screamer.transform().position(), screamerFrom), 1.5f + f.screamerMoved, 1e-3f);
        // Both fliers and their target go before the next rate is tried, so each round starts with
        // new ones.
        screamer.object().destroy();
        raven.object().destroy();
        target.destroy();
        frames(1);
    }
}

TEST_F(AnimalScene, TheFliersVanishNearTheirTarget) {
    SceneObject& target = place("Target", {0, 0, 10});
    auto& screamer = animal<Pig_screamer>({0, 0, 0}, [&](Pig_screamer& s) {
        s.point = target.ref();
        s.Speed = 0.25f;
    }, "Pig_screamer", Moves::Flying);
    auto& raven = animal<VoronScreem>({0, 0, 0}, [&](VoronScreem& v) {
        v.target = target.ref();
        v.speed = 10;
        v.Active = true;
    }, "Voron", Moves::Flying);
    const ObjectRef s = screamer.object().ref(), r = raven.object().ref();
    // The raven is gone once nearer than 4 units, the screamer once nearer than 1.
    float ravenLast = 0, screamerLast = 0;
    // The raven covers 0.2 a frame and is gone first, after about 30 frames against the screamer's
    // 36, so its reference is checked before use. The time limit ends the loop if the screamer
    // never vanishes.
    while (!gone(s) && engine.time().time() < 5) {
        if (r) ravenLast = r->transform().position().z;
        screamerLast = s->transform().position().z;
        frames(1);
    }
    EXPECT_TRUE(gone(r));
    EXPECT_TRUE(gone(s));
    // The last position seen is from the frame before it vanished. The limit lies at z = 6 and a
    // step is 0.2, so that position must be between 5.8 and 6.
    EXPECT_GT(ravenLast, 10 - 4 - 0.2f - 1e-3f);
    EXPECT_LE(ravenLast, 6.0f + 1e-3f);
    // One more step of 0.25 from the last position seen must reach z = 9, where the distance left
    // is 1.
    EXPECT_GT(screamerLast + 0.25f, 9.0f - 1e-3f);
}

// --- The witch

TEST_F(AnimalScene, TheWitchTurnsTowardThePlayerAsTheStreetZombiesDo) {
    Witch& witch = animal<Witch>({0, 0, 0}, {}, "Witch");
    frames(1);
    const Vec3 look = player->transform().position() - witch.transform().position() + Vec3{0, 180, 0};
    const Quat after = witch.transform().rotation();
    // One frame closes kFrame * 3 of the turn, 0.06 at 0.02 s a frame, starting from the unrotated
    // pose she was created in.
    const Quat expected = Quat::slerp(Quat::identity(), Quat::lookRotation(look), kFrame * 3);
    EXPECT_NEAR(Vec3::distance(after * Vec3::forward(), expected * Vec3::forward()), 0, 1e-4f);
    // Some 500 frames that each leave 0.94 of the turn bring her as good as all the way round.
    runFor(10);
    EXPECT_NEAR(Vec3::distance(witch.transform().forward(), look.normalized()), 0, 1e-3f);

    // She follows him round.
    player->transform().setPosition({-15, 0, -15});
    runFor(10);
    // She stands at the origin, so his position alone serves as the direction from her to him.
    const Vec3 lookNow = player->transform().position() + Vec3{0, 180, 0};
    EXPECT_NEAR(Vec3::distance(witch.transform().forward(), lookNow.normalized()), 0, 1e-3f);
}

TEST_F(AnimalScene, AWitchWithNobodyTaggedPlayerStaysAsSheIs) {
    player->setTag("Untagged");
    Witch& witch = animal<Witch>({0, 0, 0}, {}, "Witch");
    // With the tag back, a search repeated on later frames would find him and turn her within the
    // next two seconds.
    player->setTag("Player"); // found only at her creation
    runFor(2);
    EXPECT_NEAR(Vec3::distance(witch.transform().forward(), Vec3::forward()), 0, 1e-6f);
}

} // namespace
} // namespace gloam::test
