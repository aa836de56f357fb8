// The dog: runs to the player, greets him once in the story, follows him with a gap between
// stopping and starting again, and at its cue runs off to die where its body is shown.

#include "animal_scene.h"
#include "enemies/dog.h"
#include "inventory/dialog_text.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/ui/graphic.h"
#include "world/save_items.h"

namespace gloam::test {
namespace {

// The tests drive a Dog through its life and follow it by the clip it plays, its agent's speed,
// the subtitle and the static SaveItems flags. The fixture lays out the props, with the player 24
// units from where dog() puts the animal. dog() returns it with its component disabled; a test
// then enables it to start the run and may set TimeToDie to send it off. The dog is destroyed at
// the end of that last run, so tests which go that far keep an ObjectRef to it.
struct DogScene : AnimalScene {
    DialogText* line = nullptr;
    SceneObject* pointDie = nullptr;
    SceneObject* deadDog = nullptr;
    SceneObject* barrier = nullptr;
    const AudioClipDesc* bark = sound("gav gav");
    const AudioClipDesc* hello = sound("privet dog");

    DogScene() {
        Engine::Construction build(engine);
        SceneObject& subtitles = engine.scene().createObject("Subtitles");
        subtitles.addComponent<Text>();
        subtitles.addComponent<AudioSource>();
        // Added after the Text on the same object: subtitle() reads through myText, which nothing
        // here assigns.
        line = &subtitles.addComponent<DialogText>();
        pointDie = &place("PointDie", {-15, 0, -15});
        // Inactive, and at the same spot as PointDie: the body is shown where the dog disappears.
        deadDog = &place("DeadDog", {-15, 0, -15}, false);
        barrier = &place("ColiderDog", {-10, 0, -10});
        player->transform().setPosition({0, 0, 12});
    }
    // The dog as a level places it: its component off until a volume or the level start wakes it.
    Dog& dog() {
        Dog& d = animal<Dog>({0, 0, -12}, [&](Dog& d) {
            d.Player = player->ref();
            d.pointDie = pointDie->ref();
            d.SpeedRun = 6;
            d.SpeedRunToDie = 8;
            d._Mynavmesh = d.getComponent<NavMeshAgent>();
            d.DeadDog = deadDog->ref();
            d.ColiderDog = barrier->ref();
            d.GavGav = bark;
            d.PrivetDog = hello;
            d.player = line;
            d.TextPlayer = "dog_hello";
            // Left off so that a test can look at the sleeping dog, or set SaveItems, before it
            // wakes.
            d.setEnabled(false);
        }, "Dog");
        frames(1);
        return d;
    }
    float gap(const Dog& d) const {
        return Vec3::distance(d.transform().position(), player->transform().position());
    }
    int played(std::string_view clip) {
        int n = 0;
        // The comparison adds 1 for a Play entry of this clip and 0 otherwise. Nothing in these
        // tests empties the log, so the count covers the whole test so far.
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            n += e.kind == AudioLogEntry::Kind::Play && e.clip == clip;
        return n;
    }
    const std::string& subtitle() const { return line->myText->text; }
};

TEST_F(DogScene, RunsToThePlayerGreetsHimOnceAndFollowsHim) {
    Dog& d = dog();
    const ObjectRef self = d.object().ref();
    // SaveItems is static and outlives a fixture, so this also relies on the flags of earlier
    // tests having been reset.
    EXPECT_FALSE(SaveItems::dog);
    frames(10);
    EXPECT_EQ(playing(self), "");

    d.setEnabled(true);
    // Checked before any frame is stepped: enabling the component sets the flag by itself.
    EXPECT_TRUE(SaveItems::dog);
    frames(1);
    EXPECT_EQ(playing(self), "run");
    EXPECT_EQ(agentOf(d).speed, 6);

    ASSERT_GT(framesUntil([&] { return playing(self) == "happy"; }), 0);
    EXPECT_LE(gap(d), 5.0f);
    EXPECT_EQ(agentOf(d).speed, 0);
    EXPECT_EQ(subtitle(), "dog_hello");
    EXPECT_TRUE(SaveItems::firstmeet);
    EXPECT_TRUE(d.greeted());
    // The greeting lasts one second, so the dog is still at it after 0.9 and idle by 1.1.
    runFor(0.9);
    EXPECT_EQ(playing(self), "happy");
    runFor(0.2);
    EXPECT_EQ(playing(self), "idle0");

    // Followed at a walk: the dog stays put under 7 units and sets off again at 7.
    const Vec3 stand = d.transform().position();
    // The direction from the dog to the player, so that the two moves below make the gap 6.5 and
    // then 7.5.
    const Vec3 away = (player->transform().position() - stand).normalized();
    // A gap of 6.5 is wider than the 5 at which the dog stops, but below the 7 at which it starts,
    // so it must not move. Without this band it would stop and start with each small step of the
    // player.
    player->transform().setPosition(stand + away * 6.5f);
    frames(20);
    EXPECT_EQ(playing(self), "idle0");
    EXPECT_LT(Vec3::distance(d.transform().position(), stand), 1e-3f);
    player->transform().setPosition(stand + away * 7.5f);
    frames(2);
    EXPECT_EQ(playing(self), "run");
    ASSERT_GT(framesUntil([&] { return playing(self) == "idle0"; }), 0);
    EXPECT_LE(gap(d), 5.0f);
    // The second arrival goes straight to idle0 without another greeting, so the count stays at
    // one.
    EXPECT_EQ(played("privet dog"), 1);
}

TEST_F(DogScene, ADogInANewLifeAfterTheGreetingOnlyStandsBy) {
    SaveItems::firstmeet = true; // greeted before the level was restarted
    Dog& d = dog();
    const ObjectRef self = d.object().ref();
    d.setEnabled(true);
    std::vector<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        const std::string now = playing(self);
        // Notes a clip only when it changes. The first reading comes before any frame, so the
        // expected list also demands that enabling starts "run" at once.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"run", "idle0"}));
    // greeted() tells whether this dog has done the greeting itself, so it stays false although
    // the story flag firstmeet is set.
    EXPECT_FALSE(d.greeted());
    EXPECT_EQ(subtitle(), "");
    EXPECT_EQ(played("privet dog"), 0);
}

TEST_F(DogScene, ItsCueDuringTheGreetingTakesEffectAfterTheSecondAndItDiesAtItsPoint) {
    Dog& d = dog();
    const ObjectRef self = d.object().ref();
    d.setEnabled(true);
    ASSERT_GT(framesUntil([&] { return playing(self) == "happy"; }), 0);
    // Set in mid-greeting, the cue must wait: at 0.9 seconds the dog is still happy and has not
    // barked, and by 1.1 it is running off.
    d.TimeToDie = true;
    runFor(0.9);
    EXPECT_EQ(playing(self), "happy");
    EXPECT_EQ(played("gav gav"), 0);
    runFor(0.2);
    EXPECT_EQ(playing(self), "runToDie");
    EXPECT_EQ(played("gav gav"), 1);
    EXPECT_EQ(d.getComponent<AudioSource>()->clip, bark);
    EXPECT_EQ(agentOf(d).speed, 8);

    // The barrier is destroyed along with the dog's end, so it is followed by reference; the raw
    // pointer could not be tested afterwards.
    const ObjectRef wall = barrier->ref();
    ASSERT_GT(framesUntil([&] { return gone(self); }), 0);
    EXPECT_TRUE(deadDog->activeSelf());
    EXPECT_TRUE(gone(wall));
    // The sequences are counted one frame after the dog has gone.
    frames(1);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST_F(DogScene, ItsCueWhileRunningToThePlayerSendsItStraightOff) {
    Dog& d = dog();
    const ObjectRef self = d.object().ref();
    d.setEnabled(true);
    frames(5);
    d.TimeToDie = true;
    // No greeting is under way to be finished, so two frames are enough for the dog to turn from
    // its run to the player to its last one.
    frames(2);
    EXPECT_EQ(playing(self), "runToDie");
    EXPECT_FALSE(d.greeted());
    ASSERT_GT(framesUntil([&] { return gone(self); }), 0);
    EXPECT_TRUE(deadDog->activeSelf());
}

} // namespace
} // namespace gloam::test
