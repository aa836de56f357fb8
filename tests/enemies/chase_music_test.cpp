// The chase music: who switches it on, who may switch it off, and the pig's lines.

#include "chaser_scene.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// The others a street zombie's rule may name, each either playing the music or not.
struct Others {
    bool pig = false;
    bool z = false;  // ZombieAITown.z, a Zaloopa
    bool z2 = false;
    bool z3 = false;
};

struct StreetRule {
    const char* name;
    bool zaloopa; // else a ZombieAITown
    bool scene3, scene4;
    Others playing;
    bool switchesOn;
};

const StreetRule kStreetRules[] = {
    {"ZaloopaAlone", true, false, false, {}, true},
    {"ZaloopaAfterThePig", true, false, false, {.pig = true}, false},
    {"ZaloopaAfterZ3", true, false, false, {.z3 = true}, false},
    {"ZaloopaIgnoresZ2", true, false, false, {.z2 = true}, true},
    {"Scene3Alone", false, true, false, {}, true},
    {"Scene3AfterThePig", false, true, false, {.pig = true}, false},
    {"Scene3AfterZaloopa", false, true, false, {.z = true}, false},
    {"Scene3IgnoresZ2AndZ3", false, true, false, {.z2 = true, .z3 = true}, true},
    {"Scene4AfterThePig", false, false, true, {.pig = true}, false},
    {"Scene4IgnoresTheZombies", false, false, true, {.z = true, .z2 = true, .z3 = true}, true},
    {"Scene3BeforeScene4", false, true, true, {.z = true}, false},
    {"OtherLevelsAfterZ2", false, false, false, {.z2 = true}, false},
    {"OtherLevelsAfterZ3", false, false, false, {.z3 = true}, false},
    {"OtherLevelsIgnoreThePig", false, false, false, {.pig = true, .z = true}, true},
};

struct StreetMusic : ChaserScene, testing::WithParamInterface<StreetRule> {};

TEST_P(StreetMusic, AZombieSwitchesTheMusicOnOnlyWhenNobodyItsRuleNamesPlaysIt) {
    const StreetRule& r = GetParam();
    // Bystanders that never chase: no patrol points, far away.
    auto bystander = [&](auto* kind, bool playing, Vec3 at) {
        using T = std::remove_pointer_t<decltype(kind)>;
        T& m = spawn<T>(at, [](T& b) { b.pointPatrol.clear(); });
        m.AudioChase = playing;
        return &m;
    };
    Zaloopa* z = bystander(static_cast<Zaloopa*>(nullptr), r.playing.z, {10, 0, 0});
    ZombieAITown* z2 = bystander(static_cast<ZombieAITown*>(nullptr), r.playing.z2, {-10, 0, 0});
    ZombieAITown* z3 = bystander(static_cast<ZombieAITown*>(nullptr), r.playing.z3, {0, 0, 10});
    Swin::MonstrChase = r.playing.pig;

    StreetZombie* chaser = nullptr;
    if (r.zaloopa) {
        chaser = &spawn<Zaloopa>({0, 0, 0}, [&](Zaloopa& m) {
            m.MusiMonstr = music;
            m.Z3 = z3;
        });
    } else {
        chaser = &spawn<ZombieAITown>({0, 0, 0}, [&](ZombieAITown& m) {
            m.MusiMonstr = music;
            m.Z3 = z3;
            m.Z2 = z2;
            m.z = z;
            m.Scene_3 = r.scene3;
            m.Scene_4 = r.scene4;
        });
    }
    chaser->PlayerDetective = true;
    frames(1);
    ASSERT_EQ(chaser->stateValue(), 2);
    EXPECT_EQ(chaser->AudioChase, r.switchesOn);
    EXPECT_EQ(musicOn(), r.switchesOn);
}

INSTANTIATE_TEST_SUITE_P(Rules, StreetMusic, testing::ValuesIn(kStreetRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaserScene, AZombieSwitchesTheMusicOffOnlyWhenItSwitchedItOn) {
    auto chaser = [&](Vec3 at) -> ZombieAITown& {
        return spawn<ZombieAITown>(at, [&](ZombieAITown& m) {
            m.MusiMonstr = music;
            m.ChaseTimeOut = 0.1f;
        });
    };
    ZombieAITown& first = chaser({0, 0, 0});
    ZombieAITown& second = chaser({3, 0, 0});
    first.Z2 = &second;
    second.Z2 = &first;
    first.PlayerDetective = second.PlayerDetective = true;
    frames(1);
    ASSERT_TRUE(first.AudioChase != second.AudioChase) << "exactly one of them switched it on";
    ZombieAITown& owner = first.AudioChase ? first : second;
    ZombieAITown& other = first.AudioChase ? second : first;
    EXPECT_TRUE(musicOn());

    other.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return other.stateValue() == 0; }, 1), 0);
    EXPECT_TRUE(musicOn()) << "the zombie that did not switch it on leaves it";

    owner.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return owner.stateValue() == 0; }, 1), 0);
    EXPECT_FALSE(musicOn());
    EXPECT_FALSE(owner.AudioChase);
}

// MonstrAI and GerlAI: each leaves the music to the other's chase.
TEST_F(ChaserScene, MonstrAIAndGerlAILeaveTheMusicToEachOthersChase) {
    MonstrAI& monster = spawn<MonstrAI>({0, 0, 0}, [&](MonstrAI& m) {
        m._animatorMusic = music;
        m.ChaseTimeOut = 0.1f;
    });
    GerlAI& girl = spawn<GerlAI>({5, 0, 0}, [&](GerlAI& g) {
        g._animatorMusic = music;
        g.ChaseTimeOut = 0.1f;
    });

    // The girl chases first; the monster's chase leaves the music alone.
    girl.PlayerDetective = true;
    frames(1);
    EXPECT_TRUE(GerlAI::GerlChase);
    EXPECT_TRUE(musicOn());
    music->setBool("active", false); // so that a switch on would show
    monster.PlayerDetective = true;
    monster.EvenChase();
    EXPECT_TRUE(MonstrAI::MonstrChase);
    EXPECT_FALSE(musicOn()) << "not on over the girl's chase";

    // The monster gives up while she chases: the music stays as it is.
    music->setBool("active", true);
    monster.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return monster.stateValue() == 0; }, 1), 0);
    EXPECT_FALSE(MonstrAI::MonstrChase);
    EXPECT_TRUE(musicOn());

    // Now she gives up: her idle switches it off, nobody chasing.
    girl.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return girl.stateValue() == 0; }, 1), 0);
    EXPECT_FALSE(GerlAI::GerlChase);
    EXPECT_FALSE(musicOn());

    // Her chase leaves the music to the monster's chase, and her idle does too.
    ASSERT_GE(framesUntil([&] { return girl.stateValue() == 1; }, 3), 0) << "back on patrol";
    monster.PlayerDetective = true;
    monster.EvenChase();
    EXPECT_TRUE(musicOn());
    music->setBool("active", false);
    girl.PlayerDetective = true;
    frames(1);
    ASSERT_EQ(girl.stateValue(), 2);
    EXPECT_FALSE(musicOn()) << "not on over the monster's chase";
    music->setBool("active", true);
    girl.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return girl.stateValue() == 0; }, 1), 0);
    EXPECT_TRUE(musicOn()) << "not off while the monster chases";
}

struct PigScene : ChaserScene {
    const AudioClipDesc* voiceSkormlu = sound("skormlu");
    const AudioClipDesc* voicePlot = sound("plot");

    Swin& pig(std::vector<Ref<ZombieAITown>> zombies = {}) {
        return spawn<Swin>({0, 0, 0}, [&](Swin& p) {
            p._animatorMusic = music;
            p.ChaseTimeOut = 0.1f;
            p.speed = 5;
            p.AllZombie = zombies;
            p.Skormlu = "pig_line_1";
            p.Plot = "pig_line_2";
            p.clipId = voiceSkormlu;
            p.clipSwin = voicePlot;
        });
    }
    // Chases (after the idle it may be in) and gives up at once.
    void chaseAndGiveUp(Swin& p) {
        p.PlayerDetective = true;
        ASSERT_GE(framesUntil([&] { return Swin::MonstrChase; }, 3), 0);
        p.PlayerDetective = false;
        ASSERT_GE(framesUntil([&] { return p.stateValue() == 0; }, 1), 0);
    }
};

TEST_F(PigScene, ThePigAlwaysSwitchesTheMusicOnAndOffUnlessTheFirstZombiePlaysIt) {
    ZombieAITown& first = spawn<ZombieAITown>({10, 0, 0}, [](ZombieAITown& z) { z.pointPatrol.clear(); });
    ZombieAITown& second = spawn<ZombieAITown>({-10, 0, 0}, [](ZombieAITown& z) { z.pointPatrol.clear(); });
    Swin& p = pig({&first, &second});

    first.AudioChase = true; // the pig switches it on all the same
    p.PlayerDetective = true;
    frames(1);
    EXPECT_TRUE(musicOn());
    p.PlayerDetective = false;
    ASSERT_GE(framesUntil([&] { return p.stateValue() == 0; }, 1), 0);
    EXPECT_FALSE(Swin::MonstrChase);
    EXPECT_TRUE(musicOn()) << "the first zombie plays it";

    first.AudioChase = false;
    second.AudioChase = true; // only the first is asked
    chaseAndGiveUp(p);
    EXPECT_FALSE(musicOn());
}

TEST_F(PigScene, WithNoZombiesThePigSwitchesTheMusicOffWhenItGivesUp) {
    Swin& p = pig();
    chaseAndGiveUp(p);
    EXPECT_FALSE(musicOn());
    EXPECT_EQ(p.stateValue(), 0);
}

TEST_F(PigScene, ThePigSpeaksOnceAChaseAlternatingItsTwoLines) {
    Swin& p = pig();
    std::vector<std::string> lines;
    for (int chase = 0; chase < 3; ++chase) {
        chaseAndGiveUp(p);
        lines.push_back(p.lineShown());
        // Back on patrol before the next chase.
        ASSERT_GE(framesUntil([&] { return p.stateValue() == 1; }, 3), 0);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"pig_line_1", "pig_line_2", "pig_line_1"}));
    EXPECT_EQ(p.voiceShown(), voiceSkormlu);

    // Switched off and on, it starts again from the first line.
    p.object().setActive(false);
    p.object().setActive(true);
    p.PlayerDetective = true;
    frames(1);
    EXPECT_EQ(p.lineShown(), "pig_line_1");
    EXPECT_EQ(p.voiceShown(), voiceSkormlu);

    // A second chase over this one says nothing.
    p.EvenChase();
    EXPECT_EQ(p.voiceShown(), voiceSkormlu);
}

} // namespace

namespace {

TEST_F(PigScene, ThePigsLineIsShownOnTheTextLine) {
    SceneObject& line = engine.scene().createObject("Subtitle");
    Text& text = line.addComponent<Text>();
    line.addComponent<AudioSource>();
    DialogText& dialog = line.addComponent<DialogText>();
    Swin& p = pig();
    p._text = &dialog;
    chaseAndGiveUp(p);
    EXPECT_EQ(text.text, "pig_line_1"); // no table loaded: the term is its own text
}

} // namespace
