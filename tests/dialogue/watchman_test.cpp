// The watchman, in a level with its registry: the volume that hands the talk to his camera, the
// greeting, the two questions in either order, the end that gives the player back, and the volume
// where his body is found. Terms stand for their own texts here.

#include <deque>

#include <gtest/gtest.h>

#include "dialogue/storog_talk.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/ui/graphic.h"
#include "player/first_person_controller.h"
#include "puzzles/get_karusel.h"
#include "world/world_fixture.h"

namespace gloam::test {
namespace {

// Puts a player capsule into trigger volumes and reads what the talk leaves behind: active flags,
// subtitle, gesture number and audio log. TriggerTalking moves control from the player to the
// camera, ActiveTalk starts the greeting in StorogTalk, and AskName and AskGirl stand for the two
// buttons. When both have been asked, the talk gives control back and switches on the volume that
// carries Storog_DEAD. That one swaps the living body for the dead one as the player leaves it.
constexpr float kFrame = 0.02f;
// The boxes are 2 wide, so they cover x from 9 to 11 and from 19 to 21. The places used outside
// them, -30, 0 and 40, are clear of both.
constexpr float kTalkVolumeX = 10, kDeathVolumeX = 20;

struct WatchmanLevel : WorldLevel {
    ControllerDesc body;
    std::deque<AudioClipDesc> voices;
    StorogTalk* talk = nullptr;
    Text* subtitle = nullptr;
    SceneObject* questions = nullptr;
    SceneObject* askName = nullptr;
    SceneObject* askGirl = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* girl = nullptr;
    AudioSource* music = nullptr;
    SceneObject* deathVolume = nullptr;
    SceneObject* alive = nullptr;
    SceneObject* dead = nullptr;
    SceneObject* stranger = nullptr;

    explicit WatchmanLevel(bool powerOn = false) {
        body.name = "watchman_body";
        body.parameters.push_back({"num", ParameterType::Int, 0});
        body.states.push_back({"Stand", "", 1, {}, {}});
        body.defaultState = "Stand";
        for (int i = 0; i < 6; ++i) {
            AudioClipDesc& c = voices.emplace_back();
            c.name = "voice" + std::to_string(i);
            c.length = 1;
        }
        buildLevel([&](Scene& scene) {
            // This is static and outlives a level, so the constructor writes it even when it is
            // false; otherwise a level with power would leave it set for the next test.
            Get_Karusel::electrisity = powerOn;
            walker(*player);
            // Starts true so that finding it false after the takeover proves a change.
            player->addComponent<FirstPersonController>().stepTrue = true;
            for (auto [field, name] : {std::pair{&inst->BlakWindows, "Black"}, std::pair{&inst->CanvasUI, "CanvasUI"},
                                       std::pair{&inst->CanvasControl, "CanvasControl"}})
                *field = scene.createObject(name).ref();
            inst->BlakWindows.get()->setActive(false);

            camera = &hidden(scene, "CameraTalking");
            girl = &hidden(scene, "Girl");
            music = &scene.createObject("Music").addComponent<AudioSource>();
            SceneObject& entrance = trigger(scene, "TalkVolume", kTalkVolumeX);
            auto& start = entrance.addComponent<TriggerTalking>();
            start.CameraTalking = camera->ref();
            start.Girl = girl->ref();
            start.Audio.push_back(*music);

            alive = &scene.createObject("Watchman");
            alive->addComponent<AudioSource>();
            alive->addComponent<Animator>().controller = &body;
            talk = &alive->addComponent<StorogTalk>();
            // The index decides the use: 0 and 1 are the greeting, 10 and 11 the player's
            // questions, 12 the answer about the name and 6 the answer about the girl.
            for (int i = 0; i < 13; ++i) talk->TextID.push_back("line" + std::to_string(i));
            for (const AudioClipDesc& v : voices) talk->TextVoice.push_back(&v);
            talk->Storog = *alive->getComponent<Animator>();
            SceneObject& text = hidden(scene, "Subtitle");
            subtitle = &text.addComponent<Text>();
            // The talk gets the subtitle's object and not its Text, and it switches that object on
            // and off as well as changing the words, so the tests look at both.
            talk->Mytext = text.ref();
            questions = &hidden(scene, "Questions");
            askName = &scene.createObject("WhatIsYaName", questions);
            askGirl = &scene.createObject("WhereGirl", questions);
            talk->Quastions = questions->ref();
            talk->WhatIsYaName = askName->ref();
            talk->WhereGirl = askGirl->ref();
            scene.createObject("Starter").addComponent<ActiveTalk>().storog = *talk;

            dead = &hidden(scene, "DeadWatchman");
            deathVolume = &trigger(scene, "DeathVolume", kDeathVolumeX);
            // Stays off until the talk ends, so the bodies can't be swapped before it.
            deathVolume->setActive(false);
            auto& swap = deathVolume->addComponent<Storog_DEAD>();
            swap.DEAD_Body = dead->ref();
            swap.Alive_Body = alive->ref();
            talk->TriggerDead = deathVolume->ref();

            stranger = &scene.createObject("Stranger");
            stranger->setTag("Untagged");
            // The same capsule as the player's, so a volume can't tell the two apart by the
            // overlap alone.
            walker(*stranger);
            stranger->transform().setPosition({-30, 0, 5});
        });
    }

    // The capsule stands on its object's origin: a centre at 0.9 and a height of 1.8 cover y from
    // 0 to 1.8, inside the volumes' 0 to 2.
    static void walker(SceneObject& o) {
        auto& capsule = o.addComponent<CharacterController>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
    }
    static SceneObject& hidden(Scene& scene, const char* name) {
        SceneObject& o = scene.createObject(name);
        o.setActive(false);
        return o;
    }
    static SceneObject& trigger(Scene& scene, const char* name, float x) {
        SceneObject& o = scene.createObject(name);
        o.transform().setPosition({x, 1, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        return o;
    }

    void runFor(double seconds) {
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until) engine.step(kFrame);
    }
    // Sets the position outright, so going from 0 to 20 doesn't touch the volume at 10. The single
    // step lets physics report the enter or the leave, and the checks that follow expect the
    // handler's work to be done within it.
    void walkTo(SceneObject& who, float x) {
        who.transform().setPosition({x, 0, 0});
        engine.step(kFrame);
    }
    int gesture() { return alive->getComponent<Animator>()->getInteger("num"); }
    bool heard(const char* voice) {
        for (const AudioLogEntry& e : engine.audio().nullDevice()->log())
            if (e.kind == AudioLogEntry::Kind::Play && e.oneShot && e.clip == voice) return true;
        return false;
    }
    // Passes over objects marked destroyed, which may still be in the list, and finds inactive
    // ones too. After a removal the tests ask by name, since a kept pointer may no longer be
    // valid.
    SceneObject* named(std::string_view name) {
        for (const auto& o : engine.scene().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    // Into the volume, and the level's event starting the greeting once the camera is on.
    void throughTheGreeting() {
        // The camera comes first, then Active(). The greeting is 3 s of line0 and 4.5 s of line1,
        // so the questions are due at 7.5 s.
        walkTo(*player, kTalkVolumeX);
        ASSERT_TRUE(camera->activeSelf());
        named("Starter")->getComponent<ActiveTalk>()->Active();
        runFor(7.55);
        ASSERT_TRUE(questions->activeSelf());
    }
};

struct Watchman : ::testing::Test, WatchmanLevel {};

TEST_F(Watchman, TheVolumeTakesThePlayerOverOnceAndTheGreetingOffersBothQuestions) {
    walkTo(*stranger, kTalkVolumeX);
    EXPECT_FALSE(camera->activeSelf()) << "only the player starts the talk";
    walkTo(*stranger, -30);

    walkTo(*player, kTalkVolumeX);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(inst->BlakWindows.get()->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(player->getComponent<FirstPersonController>()->stepTrue);
    EXPECT_FALSE(inst->CanvasUI.get()->activeSelf());
    EXPECT_FALSE(inst->CanvasControl.get()->activeSelf());
    EXPECT_EQ(named("TalkVolume"), nullptr) << "the volume is gone";
    EXPECT_FALSE(girl->activeSelf()) << "no power, no girl";
    EXPECT_TRUE(music->enabled());

    named("Starter")->getComponent<ActiveTalk>()->Active();
    EXPECT_TRUE(subtitle->object().activeSelf());
    EXPECT_EQ(subtitle->text, "line0");
    EXPECT_TRUE(heard("voice0"));
    EXPECT_EQ(gesture(), 2);
    runFor(3.05);
    EXPECT_EQ(subtitle->text, "line1");
    EXPECT_TRUE(heard("voice1"));
    // 3.05 + 4.4 makes 7.45 s, just before the questions are due; 0.1 more is just past it.
    runFor(4.4);
    EXPECT_FALSE(questions->activeSelf());
    runFor(0.1);
    EXPECT_EQ(subtitle->text, "");
    EXPECT_TRUE(questions->activeSelf());
    EXPECT_TRUE(askName->activeSelf());
    EXPECT_TRUE(askGirl->activeSelf());
}

TEST(WatchmanPower, WithThePowerBackTheGirlIsThereAndTheListedSoundsAreSilent) {
    // Built by hand in a plain TEST, because the fixture's level is made without arguments and
    // this one needs the power on.
    WatchmanLevel level(/*powerOn=*/true);
    level.walkTo(*level.player, kTalkVolumeX);
    EXPECT_TRUE(level.girl->activeSelf());
    EXPECT_FALSE(level.music->enabled());
}

// Each order: the first answer leaves only the other button, the second ends the talk.
TEST(WatchmanQuestions, EitherOrderEndsTheTalkRightAfterTheSecondAnswer) {
    struct Question {
        const char* name;
        // A member pointer lets one loop ask either question, and comparing it tells which button
        // belongs to the question.
        void (StorogTalk::*ask)();
        const char* asked;     // the player's line
        const char* answer;    // the watchman's
        const char* answerVoice;
        int gesture;
        double shown;          // how long the answer stays
    };
    const Question name{"name", &StorogTalk::AskName, "line10", "line12", "voice4", 1, 6.5};
    const Question girl{"girl", &StorogTalk::AskGirl, "line11", "line6", "voice5", 3, 13};
    for (auto [first, second] : {std::pair{name, girl}, std::pair{girl, name}}) {
        SCOPED_TRACE(std::string(first.name) + " first");
        WatchmanLevel level;
        level.throughTheGreeting();
        SceneObject* firstButton = first.ask == &StorogTalk::AskName ? level.askName : level.askGirl;
        SceneObject* secondButton = firstButton == level.askName ? level.askGirl : level.askName;

        for (const Question* q : {&first, &second}) {
            (level.talk->*(q->ask))();
            EXPECT_FALSE(level.questions->activeSelf());
            EXPECT_EQ(level.subtitle->text, q->asked);
            level.runFor(3.05);
            EXPECT_EQ(level.subtitle->text, q->answer);
            EXPECT_TRUE(level.heard(q->answerVoice));
            EXPECT_EQ(level.gesture(), q->gesture);
            EXPECT_TRUE(level.camera->activeSelf()) << "the talk is not over during an answer";
            // For the name, 3.05 + 6.4 finds the answer still up at 9.45 s and 0.1 more finds it
            // cleared at 9.55. The girl's answer is checked the same way at 15.95 and 16.05 s.
            level.runFor(q->shown - 0.1);
            EXPECT_EQ(level.subtitle->text, q->answer);
            level.runFor(0.1);
            EXPECT_EQ(level.subtitle->text, "");
            // After one answer the talk goes on: the panel returns without the button already
            // used, and the camera keeps control.
            if (q == &first) {
                EXPECT_TRUE(level.questions->activeSelf());
                EXPECT_FALSE(firstButton->activeSelf());
                EXPECT_TRUE(secondButton->activeSelf());
                EXPECT_TRUE(level.camera->activeSelf());
                EXPECT_FALSE(level.deathVolume->activeSelf());
            }
        }
        // Nothing is left to ask, so control is already back when the last line has been cleared,
        // with no further wait.
        EXPECT_FALSE(level.camera->activeSelf());
        EXPECT_TRUE(level.player->activeSelf());
        EXPECT_TRUE(level.inst->CanvasUI.get()->activeSelf());
        EXPECT_TRUE(level.inst->CanvasControl.get()->activeSelf());
        EXPECT_FALSE(level.subtitle->object().activeSelf());
        EXPECT_TRUE(level.deathVolume->activeSelf());
    }
}

TEST_F(Watchman, LeavingTheDeathVolumeSwapsTheBodiesOnlyForThePlayer) {
    // Switched on by hand in place of playing the whole talk, which does the same at its end.
    talk->TriggerDead.get()->setActive(true);
    walkTo(*stranger, kDeathVolumeX);
    walkTo(*stranger, -30);
    EXPECT_NE(named("Watchman"), nullptr) << "a stranger leaving changes nothing";
    EXPECT_FALSE(dead->activeSelf());

    walkTo(*player, kDeathVolumeX);
    EXPECT_NE(named("Watchman"), nullptr) << "entering changes nothing";
    // Leaving is what triggers the swap. The living body and the volume are both removed by it, so
    // they are looked up by name below.
    walkTo(*player, 40);
    EXPECT_TRUE(dead->activeSelf());
    EXPECT_EQ(named("Watchman"), nullptr);
    EXPECT_EQ(named("DeathVolume"), nullptr);
}

} // namespace
} // namespace gloam::test
