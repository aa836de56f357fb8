// The aggressive clown: it follows and stands off, runs at the player once provoked, attacks,
// and vanishes when outrun. A real navmesh and agent; the player is moved by hand.

#include "clown_scene.h"
#include "triggers/clown_triggers.h"

using namespace gloam;
using namespace gloam::test;

namespace {

constexpr std::int32_t kFollowing = 2, kRunning = 3, kAttacking = 4;

TEST_F(ClownScene, PlacedCloseItStandsUntilThePlayerIsTwiceItsDistanceAway) {
    ClounAgressive& c = clown({0, 0, 0}, false);
    playerAt(c, 1);
    c.object().setActive(true);
    frames(3);
    EXPECT_EQ(num(c), 0);
    EXPECT_EQ(speed(c), 0);

    // Out of reach but not yet far: still standing, now in the following state.
    playerAt(c, 3);
    frames(20);
    EXPECT_EQ(c.stateValue(), kFollowing);
    EXPECT_EQ(num(c), 0);
    EXPECT_EQ(speed(c), 0);
    EXPECT_NEAR(c.transform().position().z, 0, 1e-3f) << "it has not taken a step";

    playerAt(c, 5);
    frames(1);
    EXPECT_EQ(num(c), 3);
    EXPECT_EQ(speed(c), 1.5f);
    // It walks up to the player and stands again within its distance.
    ASSERT_GE(framesUntil([&] { return num(c) == 0; }, 5), 0);
    EXPECT_LE(Vec3::distance(c.transform().position(), player->transform().position()), kStanding + 1e-3f);
    EXPECT_EQ(speed(c), 0);
}

TEST_F(ClownScene, APlayerExactlyAtItsDistanceLeavesItStanding) {
    // Following stands at this distance and standing follows beyond it: the clown must settle,
    // not hand over between the two without end.
    ClounAgressive& c = clown({0, 0, 0}, false);
    player->transform().setPosition({0, 0, kStanding});
    c.object().setActive(true);
    frames(5);
    EXPECT_TRUE(c.object().activeSelf());
    EXPECT_EQ(num(c), 0);
    EXPECT_EQ(speed(c), 0);
    EXPECT_EQ(engine.sequences().runningCount(), 1u) << "one standing sequence";
}

struct GiveUp {
    const char* what;
    bool provoked;
    bool backToFollowing; // the attack clip's end sent it following before the player got away
    bool musicBefore;     // another monster's chase music already on
    bool musicAfter;
};

struct ClownGivesUp : ClownScene, testing::WithParamInterface<GiveUp> {};

TEST_P(ClownGivesUp, OutrunToFourTimesItsDistanceItVanishesAndLetsTheLevelPlaceAClownAgain) {
    const GiveUp& p = GetParam();
    CheckClown& check = lookCheck(true);
    ClounAgressive& c = clown({0, 0, 0});
    TriggerScriptActive::clown = true;
    music->setBool("active", p.musicBefore);
    playerAt(c, 3);
    frames(1);
    if (p.provoked) {
        c.StartFight();
        EXPECT_TRUE(musicOn());
        EXPECT_TRUE(c.AudioChase);
    }
    if (p.backToFollowing) {
        c.EvenEndAttack();
        ASSERT_EQ(c.stateValue(), kFollowing);
    }
    playerAt(c, 4 * kStanding + 0.5f);
    frames(1);
    EXPECT_FALSE(c.object().activeSelf());
    EXPECT_FALSE(TriggerScriptActive::clown);
    EXPECT_EQ(musicOn(), p.musicAfter);
    EXPECT_FALSE(c.AudioChase);
    // Only the follower switches the look off; a provoked clown's look switched itself off.
    EXPECT_EQ(check.enabled(), p.provoked && !p.backToFollowing);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Clown, ClownGivesUp,
                         testing::Values(GiveUp{"Following", false, false, false, false},
                                         GiveUp{"FollowingLeavesOthersMusicOn", false, false, true, true},
                                         GiveUp{"Provoked", true, false, false, false},
                                         GiveUp{"ProvokedSwitchesOffTheMusicItTookOver", true, false, true, false},
                                         GiveUp{"FollowingAgainAfterItsAttack", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClownScene, ProvokedItRunsAtThePlayerAndKeepsNoStandingBesideIt) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1.5f);
    frames(2); // standing: each frame it writes speed 0 and "num" 0
    playerAt(c, 7);
    const float startZ = c.transform().position().z;
    c.StartFight();
    EXPECT_EQ(c.stateValue(), kRunning);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        ASSERT_EQ(num(c), 3) << "frame " << i;
        ASSERT_EQ(speed(c), 4) << "frame " << i;
    }
    // A fifth of a second at a run: well over half a metre, where a walk would not make it.
    EXPECT_GT(c.transform().position().z - startZ, 0.5f) << "it runs at the player";
    ASSERT_GE(framesUntil([&] { return c.stateValue() == kAttacking; }, 5), 0);
    EXPECT_EQ(num(c), 2);
    EXPECT_EQ(speed(c), 0.5f);
    EXPECT_FALSE(agentOf(c).updateRotation);
    EXPECT_TRUE(c.turnsToPlayer());
}

TEST_F(ClownScene, AnAttackCycleIsTheWindUpAndAPulseOfATenthPlusAFrame) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1);
    frames(1);
    c.StartFight();
    ASSERT_EQ(c.stateValue(), kAttacking) << "within reach the run turns into an attack at once";
    const double start = engine.time().time();
    std::vector<double> rises, falls;
    bool was = false;
    while (rises.size() < 3) {
        engine.step(kFrame);
        const double t = engine.time().time() - start;
        if (ClounAgressive::pikAtakMonstr != was) (ClounAgressive::pikAtakMonstr ? rises : falls).push_back(t);
        was = ClounAgressive::pikAtakMonstr;
        ASSERT_LT(t, 3.0);
    }
    const double cycle = 0.3 + 0.1 + kFrame;
    for (std::size_t i = 0; i < rises.size(); ++i) {
        EXPECT_NEAR(rises[i], 0.3 + cycle * static_cast<double>(i), 1e-4) << "rise " << i;
        if (i < falls.size()) {
            EXPECT_NEAR(falls[i] - rises[i], 0.1, 1e-4) << "fall " << i;
        }
    }
    EXPECT_EQ(c.stateValue(), kAttacking);
}

TEST_F(ClownScene, APlayerWhoStepsOutOfReachIsRunAtAgainAfterThePulse) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1);
    frames(1);
    c.StartFight();
    playerAt(c, 3);
    ASSERT_GE(framesUntil([&] { return ClounAgressive::pikAtakMonstr; }, 1), 0);
    EXPECT_EQ(c.stateValue(), kAttacking);
    ASSERT_GE(framesUntil([&] { return !ClounAgressive::pikAtakMonstr; }, 1), 0);
    EXPECT_EQ(c.stateValue(), kRunning);
    EXPECT_FALSE(c.turnsToPlayer());
    EXPECT_EQ(speed(c), 4);
}

TEST_F(ClownScene, TheAttackClipsEndSendsItFollowingOnlyWhenThePlayerHasSteppedBack) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1);
    frames(1);
    c.StartFight();
    c.EvenEndAttack();
    EXPECT_EQ(c.stateValue(), kAttacking);

    playerAt(c, kStanding);
    c.EvenEndAttack();
    EXPECT_EQ(c.stateValue(), kFollowing);
    // The attack sees another state at its next test and ends; the clown follows on.
    runFor(1);
    EXPECT_EQ(c.stateValue(), kFollowing);
    EXPECT_FALSE(ClounAgressive::pikAtakMonstr);
}

TEST_F(ClownScene, AVanishedClownPlacedAgainFollowsAfresh) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1);
    frames(1);
    c.StartFight();
    playerAt(c, 20);
    // Its swing is played out first; the run that follows finds the player gone.
    ASSERT_GE(framesUntil([&] { return !c.object().activeSelf(); }, 1), 0);

    c.object().transform().setPosition({0, 0, 15});
    c.object().setActive(true);
    EXPECT_EQ(c.stateValue(), kFollowing);
    frames(1);
    EXPECT_EQ(num(c), 3);
    EXPECT_EQ(speed(c), 1.5f);
    EXPECT_FALSE(musicOn());
}

TEST_F(ClownScene, SwitchedOffMidSwingItLeavesNoPulseRaised) {
    ClounAgressive& c = clown({0, 0, 0});
    playerAt(c, 1);
    frames(1);
    c.StartFight();
    ASSERT_GE(framesUntil([&] { return ClounAgressive::pikAtakMonstr; }, 1), 0);
    c.object().setActive(false);
    EXPECT_FALSE(ClounAgressive::pikAtakMonstr);
    runFor(1);
    EXPECT_FALSE(ClounAgressive::pikAtakMonstr);
}

TEST_F(ClownScene, WithoutItsPlayerTheClownDoesNothing) {
    ClounAgressive& c = clown({0, 0, 0}, false);
    c.PlayerTransform = {};
    c.object().setActive(true);
    c.StartFight();
    c.EvenEndAttack();
    frames(5);
    EXPECT_TRUE(c.object().activeSelf());
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

} // namespace
