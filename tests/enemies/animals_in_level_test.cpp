// The animals as a level's content places them: their fields set by name in a scene file, their
// clips and sounds from the asset catalogue (the howl's event among them), and the volumes that
// cue them walked into by the player. A clearing of woods: the wolf by the path, the raven above
// it, the screamer behind the trees and the pig's death scene at the far end.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/render/renderer.h"
#include "support/content_files.h"
#include "world/save_items.h"

using namespace gloam;

namespace {

// Loads a small woods level from JSON through the engine's content path, then lets the player set
// off each animal. The fixture clears the statics, adds the texts below to the content files,
// loads the scene and runs one frame. Each test first lets a second pass to show that the animal
// waits, then puts the player in its volume and watches position, clips, logged sounds or
// materials until the animal is gone. The scene's references, numbers and clip events are
// therefore checked together with the components' behaviour.
constexpr float kFrame = 0.02f;

// Scenes are loaded by their place in this list, so woods is number 1 after menu. A change of
// order here must be matched in SetUp.
constexpr const char* kBuildList = R"({ "scenes": ["menu", "woods"] })";

// The howl loops, so the animation itself does not end it. The event at 1.5 s calls EvenFinishVoi
// on the wolf, which makes it cry and run. Moving that time means changing the waits in the wolf's
// test.
constexpr const char* kAssets = R"({
  "audioClips": [ { "name": "wolf_cry", "length": 2 }, { "name": "raven_cry", "length": 1.5 } ],
  "materials": [ { "name": "pig_skin", "color": [0.8, 0.7, 0.6, 1] }, { "name": "pig_pink", "color": [1, 0.6, 0.7, 1] },
                 { "name": "pig_black", "color": [0, 0, 0, 1] } ],
  "animations": [
    { "name": "wolf/idleNormal", "length": 2, "loop": true, "tracks": [] },
    { "name": "wolf/howl", "length": 2, "loop": true, "tracks": [],
      "events": [ { "time": 1.5, "operation": "EvenFinishVoi" } ] },
    { "name": "wolf/run", "length": 0.5, "loop": true, "tracks": [] },
    { "name": "raven/fly", "length": 0.4, "loop": true, "tracks": [] },
    { "name": "pig/DeathBlack", "length": 3, "loop": false, "tracks": [] }
  ]
})";

// Values beginning with @ name other objects in the scene, a slash leads to a child and # picks a
// component on the object. The prefixes clip:, anim: and material: look up entries of the asset
// text above. The names must match exactly, as the tests find the objects by the same ones.
constexpr const char* kWoods = R"({
  "objects": [
    { "name": "INSTRUCTION", "tag": "INSTRUKTION", "components": [
        { "type": "Instruktion", "Player": "@Player", "BlakWindows": "@BlakWindows", "CameraQuest": "@CameraQuest",
          "AllEnemies": "@AllEnemies", "CanvasUI": "@CanvasUI", "CanvasControl": "@CanvasControl" } ] },
    { "name": "Ground", "position": [0, -0.5, 0], "scale": [80, 1, 80],
      "components": [ { "type": "BoxCollider", "walkable": true } ] },
    { "name": "Player", "tag": "Player", "position": [0, 1, -30],
      "components": [ { "type": "CharacterController", "radius": 0.4, "height": 1.8 } ] },

    // The wolf waits beside the path and leaves for the far trees once it has howled.
    { "name": "Wolf", "position": [8, 0, -10], "components": [
        { "type": "NavMeshAgent", "acceleration": 40, "angularSpeed": 720, "radius": 0.4 },
        { "type": "Animation", "clips": ["anim:wolf/idleNormal", "anim:wolf/howl", "anim:wolf/run"] },
        { "type": "AudioSource", "clip": "clip:wolf_cry" },
        { "type": "Woolf", "speed": 6, "DistToPoint": 1.5, "Point": "@WolfPoint" } ] },
    { "name": "WolfPoint", "position": [25, 0, -25] },
    { "name": "WolfVolume", "position": [0, 1, -10], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [6, 3, 2] },
        { "type": "TriggerWoolf", "_woolf": "@Wolf#Woolf" } ] },

    // The raven sits high up and dives at the path, crying.
    { "name": "Raven", "position": [0, 8, 10], "components": [
        { "type": "Animation", "clips": ["anim:raven/fly"] },
        { "type": "AudioSource", "clip": "clip:raven_cry", "playOnAwake": true, "enabled": false },
        { "type": "VoronScreem", "speed": 8, "target": "@RavenTarget" } ] },
    { "name": "RavenTarget", "position": [0, 2, -6] },
    { "name": "RavenVolume", "position": [0, 1, 0], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [6, 3, 2] },
        { "type": "TriggerVoron", "_voron": "@Raven#VoronScreem" } ] },

    // The screamer waits switched off behind the trees until its volume shows it.
    { "name": "Screamer", "active": false, "position": [-10, 2, 25], "components": [
        { "type": "Pig_screamer", "point": "@ScreamerPoint", "Speed": 0.3 } ] },
    { "name": "ScreamerPoint", "position": [-2, 2, 12] },
    { "name": "ScreamerVolume", "position": [0, 1, 10], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [6, 3, 2] },
        { "type": "TriggerScrimmer", "OneObject": "@Screamer" } ] },

    // The pig's death scene, seen through the quest camera while the player's view and controls
    // are away; the volume at the end of the path starts it.
    { "name": "BlakWindows", "active": false },
    { "name": "CameraQuest" },
    { "name": "AllEnemies", "active": false },
    { "name": "CanvasUI", "active": false },
    { "name": "CanvasControl", "active": false },
    { "name": "Mask", "active": false },
    { "name": "PigScene", "active": false, "position": [0, 0, 30],
      "components": [
        { "type": "Animation", "clips": ["anim:pig/DeathBlack"] },
        { "type": "Pig", "pig": "@PigScene/Body", "mask": "@Mask", "pink": "material:pig_pink", "black": "material:pig_black" } ],
      "children": [ { "name": "Body", "components": [ { "type": "Renderer", "material": "material:pig_skin" } ] } ] },
    { "name": "PigVolume", "position": [0, 1, 20], "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [6, 3, 2] },
        { "type": "setActiveOnEnter", "objectsToSet": ["@PigScene"] } ] }
  ]
})";

struct Woods : testing::Test {
    Engine engine;

    void SetUp() override {
        // Cleared before loading because triggers record themselves in SaveItems, which would
        // otherwise carry over from an earlier test.
        resetAllStatics();
        ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
        files.put("build.json", kBuildList);
        files.put("assets.json", kAssets);
        files.put("scenes/woods.json", kWoods);
        // A failure here or on the next line ends the setup and the test body is not run, so no
        // test works on an empty scene.
        ASSERT_TRUE(test::useContent(engine, std::move(files)));
        ASSERT_TRUE(engine.scenes().loadSceneNow(1));
        frames(1);
    }
    void TearDown() override { resetAllStatics(); }

    SceneObject& find(std::string_view name) {
        SceneObject* o = engine.scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Goes through the scene's own list, so it also finds objects that are switched off, such as
    // the waiting screamer and the pig scene. Destroyed ones are skipped, and an empty ref means
    // no match.
    ObjectRef findAny(std::string_view name) {
        for (const auto& o : engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return o->ref();
        return {};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
    // Frames until `done` holds; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit = 20) {
        // The condition is checked before the first step, so one that already holds costs no
        // frame. The limit is in game seconds and keeps a creature that gets stuck from hanging
        // the test.
        for (double t = 0; !done(); t += kFrame) {
            if (t > limit) return false;
            engine.step(kFrame);
        }
        return true;
    }
    // The player steps into a volume (and stays there).
    void walkInto(std::string_view volume) {
        // The player jumps straight to the volume's centre and does not walk the path. Going from
        // z = -30 to the pig's volume at 20 therefore skips those at -10, 0 and 10, and only the
        // named one is set off. The frame that follows lets the trigger notice.
        find("Player").transform().setPosition(find(volume).transform().position());
        frames(1);
    }
    static std::string playing(const ObjectRef& o) {
        // A creature that is gone, has no animation or plays nothing gives an empty string, so
        // callers need no null checks.
        const Animation* a = o ? o->getComponent<Animation>() : nullptr;
        const AnimationClipDesc* c = a ? a->playingClip() : nullptr;
        return c ? c->name : "";
    }
    // Counts one-shots and ordinary plays alike, since the raven's cry comes from its source being
    // switched on. The source name keeps the same clip on another object out of the count.
    int played(std::string_view clip, std::string_view source) {
        int n = 0;
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip && e.source == source;
        return n;
    }
};

TEST_F(Woods, TheWolfHowlsWhenThePlayerPassesThenRunsOffCryingAndIsGoneAtTheFarTrees) {
    const ObjectRef wolf = find("Wolf").ref();
    runFor(1);
    EXPECT_EQ(playing(wolf), "wolf/idleNormal");

    walkInto("WolfVolume");
    EXPECT_EQ(playing(wolf), "wolf/howl");
    // With the frame in walkInto this is about 1.42 s into the howl, just before its event at 1.5
    // s. The next 0.2 s carry it past.
    runFor(1.4);
    EXPECT_EQ(playing(wolf), "wolf/howl");
    EXPECT_EQ(played("wolf_cry", "Wolf"), 0);
    EXPECT_NEAR(Vec3::distance(wolf->transform().position(), {8, 0, -10}), 0, 0.05f);

    runFor(0.2); // the howl's event
    EXPECT_EQ(playing(wolf), "wolf/run");
    EXPECT_EQ(played("wolf_cry", "Wolf"), 1);
    // The way to the point is about 22.7 m, so at 6 m/s the wolf needs some four seconds, well
    // inside the default limit. It is switched off, not destroyed, so its ref can still be read
    // below.
    ASSERT_TRUE(runUntil([&] { return !wolf->activeSelf(); }));
    // The bound is the wolf's DistToPoint from the scene text.
    EXPECT_LE(Vec3::distance(wolf->transform().position(), find("WolfPoint").transform().position()), 1.5f);

    // The player lingering in the volume cues a wolf that is no longer there: nothing.
    runFor(1);
    EXPECT_FALSE(wolf->activeSelf());
}

TEST_F(Woods, TheRavenDivesAtThePathCryingOnceThePlayerComesAndVanishesShortOfIt) {
    const ObjectRef raven = find("Raven").ref();
    runFor(1);
    EXPECT_EQ(raven->transform().position(), Vec3(0, 8, 10));
    EXPECT_EQ(played("raven_cry", "Raven"), 0);

    walkInto("RavenVolume");
    EXPECT_TRUE(SaveItems::triggerVorona);
    // The raven's source is disabled in the scene with playOnAwake set, so its cry is heard once
    // when the source is enabled and not at load.
    EXPECT_EQ(played("raven_cry", "Raven"), 1);
    EXPECT_EQ(playing(raven), "raven/fly");
    const Vec3 target = find("RavenTarget").transform().position();
    Vec3 last = raven->transform().position();
    // The raven is destroyed at the end of its dive, so its position is noted in each frame while
    // the ref still holds. What remains is where it was one frame before vanishing.
    ASSERT_TRUE(runUntil([&] {
        if (!raven) return true;
        last = raven->transform().position();
        return false;
    }));
    EXPECT_GE(Vec3::distance(last, target), 4.0f);
    // In one frame it flies 8 x 0.02 = 0.16 m, so the last noted place lies at most that far
    // outside the 4 m at which it vanishes.
    EXPECT_LT(Vec3::distance(last, target), 4.0f + 8 * kFrame + 1e-3f);
}

TEST_F(Woods, TheScreamerShowsItselfWhenThePlayerComesAndVanishesAtItsPoint) {
    // The screamer starts switched off, hence findAny. Its ref becomes empty when it is destroyed,
    // which the end of the test waits for.
    const ObjectRef screamer = findAny("Screamer");
    ASSERT_TRUE(screamer);
    runFor(1);
    EXPECT_EQ(screamer->transform().position(), Vec3(-10, 2, 25));

    walkInto("ScreamerVolume");
    EXPECT_TRUE(screamer->activeSelf());
    EXPECT_TRUE(SaveItems::SkazachnikaPugalka);
    // The path is about 15.3 m long. At 0.3 m a second that would take 51 s, so the five-second
    // limit holds the screamer to a much faster pace than that.
    ASSERT_TRUE(runUntil([&] { return !screamer; }, 5));
}

TEST_F(Woods, ThePigsDeathSceneAtTheEndOfThePathGivesThePlayerBackAfterTenSeconds) {
    const ObjectRef scene = findAny("PigScene");
    // This reference lives only as long as the pig scene, so the body is not looked at again after
    // the scene has been destroyed.
    const Renderer& body = *scene->transform().find("Body")->getComponent<Renderer>();
    runFor(1);
    EXPECT_EQ(body.material->name, "pig_skin");

    walkInto("PigVolume");
    EXPECT_EQ(body.material->name, "pig_pink");
    // Counted from the player's entry, the body is pink at once and black by about 4.1 s, and the
    // death clip is playing by 5.1 s. At 9.9 s the controls are still away, and by 10.1 s the
    // scene is over.
    runFor(4.1);
    EXPECT_EQ(body.material->name, "pig_black");
    runFor(1);
    EXPECT_EQ(playing(scene), "pig/DeathBlack");
    runFor(4.8);
    EXPECT_FALSE(findAny("CanvasUI")->activeSelf());

    runFor(0.2);
    EXPECT_FALSE(scene);
    EXPECT_FALSE(findAny("CameraQuest")->activeSelf());
    // All five start switched off in the scene text, so finding them on shows that the end of the
    // scene turned them on.
    for (const char* shown : {"BlakWindows", "Mask", "AllEnemies", "CanvasUI", "CanvasControl"})
        EXPECT_TRUE(findAny(shown)->activeSelf()) << shown;
}

} // namespace
