// Attacks: the swing, the pulse the weapon volumes read, and the sounds of an attack.

#include <cmath>

#include "chaser_scene.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/reflection.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Steps a small level frame by frame while a monster attacks the player, and checks the timing of
// its pulse, the sounds it makes and the way it turns. A table gives each kind of monster its
// spawner, wind-up and pulse flag, and one parameterised test measures the same attack cycle for
// every row. The later tests spawn their own monsters; those that need an attack put the player
// within reach and expect state 3 first.
struct Attacker {
    const char* name;
    // Points at a static of the monster's class, so the table can name it before a monster exists,
    // and monsters of one class share it.
    bool* pulse;
    double windUp; // seconds from the swing to the pulse
    std::function<Chaser&(ChaserScene&)> spawn; // at the origin, detecting the player
};

template <class T> Chaser& spawnDetecting(ChaserScene& s) {
    return s.spawn<T>({0, 0, 0}, [](T& m) { m.PlayerDetective = true; });
}

const Attacker kAttackers[] = {
    {"Zaloopa", &Zaloopa::pikAtakMonstr, 0.3, spawnDetecting<Zaloopa>},
    {"ZombieAITown", &ZombieAITown::pikAtakMonstr, 0.3, spawnDetecting<ZombieAITown>},
    {"MonstrAI", &MonstrAI::pikAttakTwar, 0.2,
     [](ChaserScene& s) -> Chaser& {
         MonstrAI& m = s.spawn<MonstrAI>({0, 0, 0}, [](MonstrAI& p) { p.PlayerDetective = true; });
         // Detection is set before the monster wakes; the chase is then started by hand, where the
         // other rows rely on detection alone.
         m.EvenChase();
         return m;
     }},
    {"GerlAI", &GerlAI::pikAttakGerl, 0.3, spawnDetecting<GerlAI>},
};

struct EachAttacker : ChaserScene, testing::WithParamInterface<Attacker> {};

std::string attackerName(const testing::TestParamInfo<Attacker>& info) { return info.param.name; }
// Without this gtest would print a failing row as raw bytes.
void PrintTo(const Attacker& a, std::ostream* out) { *out << a.name; }

TEST_P(EachAttacker, OneCycleIsTheWindUpAndAPulseOfATenthPlusAFrame) {
    const Attacker& p = GetParam();
    Chaser& m = p.spawn(*this);
    placePlayer(m, 0.5f);
    ASSERT_GE(framesUntil([&] { return m.stateValue() == 3; }, 1), 0);
    // Time zero is the first frame seen in state 3, which stands for the moment of the swing.
    const double start = engine.time().time();

    // Rises and falls of the pulse, in seconds since the attack began.
    std::vector<double> rises, falls;
    // Read before the first step, so that only a change counts as a rise or fall, not the level it
    // starts at.
    bool was = *p.pulse;
    while (rises.size() < 3) {
        engine.step(kFrame);
        const double t = engine.time().time() - start;
        if (*p.pulse != was) (*p.pulse ? rises : falls).push_back(t);
        was = *p.pulse;
        // Keeps a pulse that stops coming from looping forever; the latest third rise is due at
        // 1.14 s.
        ASSERT_LT(t, 3.0);
    }
    // A wind-up of 0.3 gives a cycle of 0.42 s: rises at 0.3, 0.72 and 1.14, falls at 0.4 and
    // 0.82.
    const double cycle = p.windUp + 0.1 + kFrame;
    for (std::size_t i = 0; i < rises.size(); ++i) {
        EXPECT_NEAR(rises[i], p.windUp + cycle * static_cast<double>(i), 1e-4) << "rise " << i;
        // The loop ends on the third rise, which therefore has no fall to compare.
        if (i < falls.size()) {
            EXPECT_NEAR(falls[i] - rises[i], 0.1, 1e-4) << "fall " << i;
        }
    }
    EXPECT_EQ(m.stateValue(), 3);
}

INSTANTIATE_TEST_SUITE_P(Family, EachAttacker, testing::ValuesIn(kAttackers), attackerName);

TEST_F(ChaserScene, ZaloopaGrowlsAtTheAttackAndGroansWhileIdle) {
    const AudioClipDesc* growl = sound("growl");
    const AudioClipDesc* groan = sound("groan");
    Zaloopa& z = spawn<Zaloopa>({0, 0, 0}, [&](Zaloopa& m) {
        m.AttackSound = growl;
        m.IdleSound = groan;
        m.PlayerDetective = true;
        m.ChaseTimeOut = 0.1f;
    });
    placePlayer(z, 0.5f);
    frames(2);
    ASSERT_EQ(z.stateValue(), 3);
    const auto& log = engine.audio().nullDevice()->log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().clip, "growl");
    EXPECT_TRUE(log.back().oneShot);

    // Out of range and out of sight: the chase gives up and the groan loops from the idle on.
    z.PlayerDetective = false;
    player->transform().setPosition({15, 0, 15});
    ASSERT_GE(framesUntil([&] { return z.stateValue() == 0; }, 2), 0);
    AudioSource& voice = *z.getComponent<AudioSource>();
    EXPECT_EQ(voice.clip, groan);
    EXPECT_TRUE(voice.loop);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(clipsOf(z).isPlaying("Idle2"));
}

TEST_F(ChaserScene, GerlAIPitchesEachSwingAtRandomAndLeavesThePitchThere) {
    GerlAI& girl = spawn<GerlAI>({0, 0, 0}, [](GerlAI& g) { g.PlayerDetective = true; });
    placePlayer(girl, 0.5f);
    frames(2);
    ASSERT_EQ(girl.stateValue(), 3);
    AudioSource& voice = *girl.getComponent<AudioSource>();
    std::vector<float> pitches;
    // 60 frames are 1.2 s, nearly three cycles of 0.42 s, so at least one more swing falls inside.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (pitches.empty() || voice.pitch != pitches.back()) pitches.push_back(voice.pitch);
    }
    ASSERT_GE(pitches.size(), 2u);
    for (float pitch : pitches) {
        EXPECT_GE(pitch, 0.7f);
        EXPECT_LE(pitch, 1.3f);
    }
    girl.PlayerDetective = false;
    girl.EvenEndIdle();
    frames(30);
    EXPECT_EQ(girl.stateValue(), 1);
    // No frame runs between the last sample and the end of the attack, so the last entry is still
    // the pitch of the latest swing.
    EXPECT_EQ(voice.pitch, pitches.back());
}

TEST_F(ChaserScene, GerlAIsPulseEventTakesOneOrZero) {
    GerlAI& girl = spawn<GerlAI>({0, 0, 0});
    struct Case {
        int argument;
        bool before, after;
    };
    // 1 sets the flag and 0 clears it; 2 starting from true and -1 starting from false show that
    // other numbers neither clear nor set it.
    for (Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, true, true}, Case{-1, false, false}}) {
        GerlAI::pikAttakGerl = c.before;
        reflection::call(girl, "EvenPikAttack", Value(std::int32_t{c.argument}));
        EXPECT_EQ(GerlAI::pikAttakGerl, c.after) << "EvenPikAttack(" << c.argument << ")";
    }
}

TEST_F(ChaserScene, TheMonsterTurnsTowardThePlayerWhileAttacking) {
    MonstrAI& monster = spawn<MonstrAI>({0, 0, 0}, [](MonstrAI& m) { m.PlayerDetective = true; });
    monster.EvenChase();
    player->transform().setPosition({0.6f, 0, 0}); // to its right
    frames(2);
    ASSERT_EQ(monster.stateValue(), 3);
    runFor(2);
    // A dot product above 0.95 means facing within about 18 degrees of the player.
    EXPECT_GT(Vec3::dot(monster.transform().forward(), Vec3::right()), 0.95f);

    // The street zombies look along the direction lifted by 180: nearly straight up.
    ZombieAITown& zombie = spawn<ZombieAITown>({5, 0, 5}, [](ZombieAITown& z) { z.PlayerDetective = true; });
    player->transform().setPosition({5.6f, 0, 5});
    frames(2);
    ASSERT_EQ(zombie.stateValue(), 3);
    runFor(2);
    EXPECT_GT(zombie.transform().forward().y, 0.99f);
}

} // namespace
