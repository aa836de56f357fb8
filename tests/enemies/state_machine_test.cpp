// The monsters' state machine in a small level: patrol, idle, chase, attack and giving up, for
// each member of the family, with detection set directly (the sensing volume has its own tests).

#include <algorithm>

#include "chaser_scene.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"
#include "enemies/zombie_animation_even.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/reflection.h"

using namespace gloam;
using namespace gloam::test;

namespace {

struct Member {
    const char* name;
    std::int32_t patrol, chase, attack;
    float idleWait;
    LostSight lostSight;
    // Spawns the member at the origin and sets it patrolling.
    std::function<Chaser&(ChaserScene&)> spawn;
};

template <class T> Chaser& spawnStreet(ChaserScene& s) {
    return s.spawn<T>({0, 0, 0}, [](T& z) {
        z.speedIdle = 0;
        z.speedWalk = 4;
        z.speedRun = 5;
    });
}

const Member kMembers[] = {
    {"Zaloopa", 1, 2, 3, 5.0f, LostSight::OverTheChase, spawnStreet<Zaloopa>},
    {"ZombieAITown", 1, 2, 3, 5.0f, LostSight::OverTheChase, spawnStreet<ZombieAITown>},
    {"MonstrAI", 1, 2, 3, 2.5f, LostSight::Unbroken,
     [](ChaserScene& s) -> Chaser& {
         MonstrAI& m = s.spawn<MonstrAI>({0, 0, 0});
         m.EvenEndIdle(); // it waits for an event to get up
         return m;
     }},
    {"Swin", 1, 1, 2, 2.5f, LostSight::Unbroken,
     [](ChaserScene& s) -> Chaser& { return s.spawn<Swin>({0, 0, 0}, [](Swin& p) { p.speed = 5; }); }},
    {"GerlAI", 1, 2, 3, 2.5f, LostSight::Unbroken,
     [](ChaserScene& s) -> Chaser& {
         GerlAI& g = s.spawn<GerlAI>({0, 0, 0}, [](GerlAI& p) { p.speed = 4; });
         g.EvenEndIdle();
         return g;
     }},
};

struct EachMember : ChaserScene, testing::WithParamInterface<Member> {};

std::string memberName(const testing::TestParamInfo<Member>& info) { return info.param.name; }
void PrintTo(const Member& m, std::ostream* out) { *out << m.name; }

TEST_P(EachMember, PatrolsToARandomPointThenIdlesThenPatrolsAgain) {
    Chaser& m = GetParam().spawn(*this);
    EXPECT_EQ(m.stateValue(), GetParam().patrol);
    const Vec3 headedFor = agentOf(m).destination();
    const auto target = std::find_if(points.begin(), points.end(), [&](SceneObject* p) {
        return Vec3::distance(p->transform().position(), headedFor) < 0.2f;
    });
    ASSERT_NE(target, points.end()) << "headed for " << headedFor.x << ", " << headedFor.z;

    ASSERT_GT(framesUntil([&] { return m.stateValue() == 0; }), 0);
    EXPECT_LE(Vec3::distance(m.transform().position(), (*target)->transform().position()), m.distToPoint + 0.05f);

    // Back on patrol after the idle wait, toward a point picked afresh.
    const int idleFrames = framesUntil([&] { return m.stateValue() != 0; });
    EXPECT_EQ(idleFrames, static_cast<int>(GetParam().idleWait / kFrame + 0.5f));
    EXPECT_EQ(m.stateValue(), GetParam().patrol);
}

TEST_P(EachMember, ChasesOnDetectionAndAttacksWithinRange) {
    Chaser& m = GetParam().spawn(*this);
    frames(2);
    m.PlayerDetective = true;
    frames(1);
    EXPECT_EQ(m.stateValue(), GetParam().chase);
    EXPECT_TRUE(agentOf(m).updateRotation);
    EXPECT_LT(Vec3::distance(agentOf(m).destination(), player->transform().position()), 0.2f);

    // The chase follows the player where he goes.
    player->transform().setPosition({-10, 0, 12});
    frames(1);
    EXPECT_LT(Vec3::distance(agentOf(m).destination(), {-10, 0, 12}), 0.2f);

    placePlayer(m, 0.5f);
    frames(2);
    EXPECT_EQ(m.stateValue(), GetParam().attack);
    EXPECT_TRUE(m.turnsToPlayer());
    EXPECT_FALSE(agentOf(m).updateRotation);
    EXPECT_EQ(agentOf(m).speed, 0.0f);
}

TEST_P(EachMember, RunsAfterThePlayerWhoLeavesAnAttack) {
    Chaser& m = GetParam().spawn(*this);
    m.PlayerDetective = true;
    placePlayer(m, 0.5f);
    frames(2);
    ASSERT_EQ(m.stateValue(), GetParam().attack);
    const Vec3 start = m.transform().position();
    player->transform().setPosition(start + Vec3{10, 0, 0});
    runFor(1.0);
    EXPECT_EQ(m.stateValue(), GetParam().chase);
    EXPECT_GT(m.transform().position().x - start.x, 2.0f) << "still turning to the player, it must still run";
}

TEST_P(EachMember, GivesUpAfterTheTimeOutWithoutThePlayer) {
    Chaser& m = GetParam().spawn(*this);
    m.ChaseTimeOut = 0.09f; // five frames
    m.PlayerDetective = true;
    frames(3);
    ASSERT_EQ(m.stateValue(), GetParam().chase);

    // Lost for three frames, seen for one, lost for two: five lost frames in all.
    for (bool seen : {false, false, false, true, false, false}) {
        m.PlayerDetective = seen;
        frames(1);
    }
    if (GetParam().lostSight == LostSight::OverTheChase) {
        EXPECT_EQ(m.stateValue(), 0) << "every lost frame of the chase counts";
        return;
    }
    EXPECT_EQ(m.stateValue(), GetParam().chase) << "only an unbroken run counts";
    m.PlayerDetective = false;
    frames(3); // an unbroken run of five lost frames
    EXPECT_EQ(m.stateValue(), GetParam().chase);
    // Tested on the next frame, even though he is seen again on it.
    m.PlayerDetective = true;
    frames(1);
    EXPECT_EQ(m.stateValue(), 0);
}

TEST_P(EachMember, DeactivatingStopsItsSequencesButNotOnesStartedElsewhere) {
    Chaser& m = GetParam().spawn(*this);
    SceneObject& script = engine.scene().createObject("LevelScript");
    auto& keeper = script.addComponent<Animation>(); // any component of another object
    frames(1);
    ASSERT_EQ(engine.sequences().runningCount(), 1u);
    keeper.startSequence(m.Patrol());
    ASSERT_EQ(engine.sequences().runningCount(), 2u);

    m.object().setActive(false);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
    frames(3);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
    EXPECT_EQ(m.stateValue(), GetParam().patrol);
}

TEST_P(EachMember, WithoutThePlayerOrPatrolPointsItStopsWhereItIs) {
    Chaser& m = GetParam().spawn(*this);
    frames(1);
    // The player is gone in the middle of a chase: the chase ends, the state stays.
    m.PlayerDetective = true;
    frames(2);
    ASSERT_EQ(m.stateValue(), GetParam().chase);
    player->destroy();
    frames(2);
    EXPECT_EQ(m.stateValue(), GetParam().chase);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);

    // No patrol points: the patrol has nowhere to go and ends.
    m.pointPatrol.clear();
    m.PlayerDetective = false;
    reflection::call(m, "EvenEndIdle");
    frames(2);
    EXPECT_EQ(m.stateValue(), GetParam().patrol);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Family, EachMember, testing::ValuesIn(kMembers), memberName);

// --- What sets the members apart

TEST_F(ChaserScene, StreetZombiesAndThePigStartAgainWithTheCurrentDetectionWhenReEnabled) {
    Zaloopa& zaloopa = spawn<Zaloopa>({0, 0, 0}, [](Zaloopa& z) { z.speedWalk = 4; }, "Zaloopa");
    ZombieAITown& zombie = spawn<ZombieAITown>({3, 0, 0}, [](ZombieAITown& z) { z.speedWalk = 4; }, "Zombie");
    Swin& pig = spawn<Swin>({-3, 0, 0}, {}, "Pig");
    for (Chaser* m : std::initializer_list<Chaser*>{&zaloopa, &zombie, &pig}) {
        EXPECT_EQ(m->stateValue(), 1) << m->typeName();
        m->object().setActive(false);
        m->PlayerDetective = true;
        m->object().setActive(true);
        EXPECT_EQ(m->stateValue(), m == &pig ? 1 : 2) << m->typeName();
        EXPECT_EQ(agentOf(*m).speed, m == &pig ? pig.speed : 0.0f) << m->typeName();
    }
    // The pig's chase shares its value with the patrol: its agent speed tells the chase.
    EXPECT_EQ(engine.sequences().runningCount(), 3u);
}

TEST_F(ChaserScene, MonstrAIAndGerlAIDoTheirSetupOnceAtCreation) {
    MonstrAI& monster = spawn<MonstrAI>({0, 0, 0});
    GerlAI& girl = spawn<GerlAI>({3, 0, 0});
    EXPECT_EQ(monster.stateValue(), 0);
    EXPECT_EQ(girl.stateValue(), GerlAI::kIdleStart);
    EXPECT_TRUE(clipsOf(girl).isPlaying("Idle 1"));
    EXPECT_EQ(engine.sequences().runningCount(), 1u);

    girl.object().setActive(false);
    monster.object().setActive(false);
    girl.PlayerDetective = monster.PlayerDetective = true;
    girl.object().setActive(true);
    monster.object().setActive(true);
    frames(2);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
    EXPECT_EQ(girl.stateValue(), GerlAI::kIdleStart);
}

TEST_F(ChaserScene, GerlAIWaitsAtTheStartUntilSheDetectsThePlayer) {
    GerlAI& girl = spawn<GerlAI>({0, 0, 0}, [](GerlAI& g) { g.speed = 4; });
    frames(100);
    EXPECT_EQ(girl.stateValue(), GerlAI::kIdleStart);
    EXPECT_EQ(agentOf(girl).speed, 0.0f);
    girl.PlayerDetective = true;
    frames(1);
    EXPECT_EQ(girl.stateValue(), 2);
    EXPECT_TRUE(clipsOf(girl).isPlaying("Walk"));
}

TEST_F(ChaserScene, GerlAIPatrollingWhileDetectingChasesWithoutAStep) {
    // Both stand at their only patrol point, detecting the player: the zombie arrives first and
    // idles; the girl chases before looking at where she stands.
    points.resize(1);
    points[0]->transform().setPosition({0, 0, 0});
    GerlAI& girl = spawn<GerlAI>({0, 0, 0}, [](GerlAI& g) { g.speed = 4; });
    ZombieAITown& zombie = spawn<ZombieAITown>({0, 0, 0});
    frames(1);
    for (Chaser* m : std::initializer_list<Chaser*>{&girl, &zombie}) {
        m->PlayerDetective = true;
        reflection::call(*m, "EvenEndIdle");
    }
    EXPECT_EQ(zombie.stateValue(), 0);
    EXPECT_EQ(girl.stateValue(), 2);
}

TEST_F(ChaserScene, SwinAttacksWhileThePlayerIsWithinSixUnitsWhateverItsRange) {
    Swin& pig = spawn<Swin>({0, 0, 0}, [](Swin& p) {
        p.distToPoint = 0.5f;
        p.PlayerDetective = true;
    });
    placePlayer(pig, 0.3f);
    frames(2);
    ASSERT_EQ(pig.stateValue(), 2);
    placePlayer(pig, 5.5f);
    frames(30);
    EXPECT_EQ(pig.stateValue(), 2);
    EXPECT_EQ(bodyOf(pig).getInteger("num"), 2);
    EXPECT_FALSE(Swin::pikAttakTwar) << "the pig's pulse comes from its clip's events";
    placePlayer(pig, 6.5f);
    frames(1);
    EXPECT_EQ(pig.stateValue(), 1);
    EXPECT_EQ(agentOf(pig).speed, pig.speed);
    EXPECT_TRUE(pig.turnsToPlayer()) << "until the next patrol";

    reflection::call(pig, "PickAttackTrue");
    EXPECT_TRUE(Swin::pikAttakTwar);
    reflection::call(pig, "PickAttackfalse");
    EXPECT_FALSE(Swin::pikAttakTwar);
}

TEST_F(ChaserScene, SwinPatrolAndChaseStartedOverEachOtherBothRun) {
    Swin& pig = spawn<Swin>({0, 0, 0}, [](Swin& p) { p.speed = 5; });
    frames(1);
    pig.EvenChase(); // an event during the patrol
    ASSERT_EQ(engine.sequences().runningCount(), 2u);
    frames(1);
    EXPECT_EQ(engine.sequences().runningCount(), 2u);
    // Both loops write "num" on the same frames; the chase also keeps steering to the player.
    EXPECT_LT(Vec3::distance(agentOf(pig).destination(), player->transform().position()), 0.2f);
}

TEST_F(ChaserScene, TwoChasesOfOneZombieRunTogetherAndEachEndsByItsOwnTest) {
    ZombieAITown& zombie = spawn<ZombieAITown>({0, 0, 0}, [](ZombieAITown& z) {
        z.speedRun = 5;
        z.PlayerDetective = true;
    });
    frames(1);
    ASSERT_EQ(zombie.stateValue(), 2);
    zombie.EvenEndAttack(); // the player is out of reach: a second chase
    ASSERT_EQ(engine.sequences().runningCount(), 2u);
    frames(5);
    EXPECT_EQ(engine.sequences().runningCount(), 2u);

    // A patrol over both: each chase sees the new value at its next step and ends.
    zombie.PlayerDetective = false;
    zombie.EvenEndIdle();
    EXPECT_EQ(engine.sequences().runningCount(), 3u);
    frames(1);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
    EXPECT_EQ(zombie.stateValue(), 1);
}

TEST_F(ChaserScene, EvenEndAttackChasesOnlyWhenThePlayerIsOutOfRange) {
    ZombieAITown& zombie = spawn<ZombieAITown>({0, 0, 0}, [](ZombieAITown& z) { z.PlayerDetective = true; });
    placePlayer(zombie, 0.5f);
    frames(2);
    ASSERT_EQ(zombie.stateValue(), 3);
    const std::size_t running = engine.sequences().runningCount();
    zombie.EvenEndAttack();
    EXPECT_EQ(engine.sequences().runningCount(), running);
    EXPECT_EQ(zombie.stateValue(), 3);
    player->transform().setPosition(zombie.transform().position() + Vec3{0, 0, 1.5f});
    zombie.EvenEndAttack();
    EXPECT_EQ(zombie.stateValue(), 2);
}

TEST_F(ChaserScene, TheZombieModelPassesItsClipsEventsOnAndPlaysItsOwnSounds) {
    ZombieAITown& zombie = spawn<ZombieAITown>({0, 0, 0}, [](ZombieAITown& z) { z.PlayerDetective = true; });
    placePlayer(zombie, 0.5f);
    frames(2);
    ASSERT_EQ(zombie.stateValue(), 3);

    ZombieAnimationEven* model = nullptr;
    {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("ZombieModel");
        o.addComponent<AudioSource>();
        model = &o.addComponent<ZombieAnimationEven>();
        model->Zombie = &zombie;
        model->_audioClip2 = sound("footstep");
        model->volume_2 = 0.4f;
    }
    placePlayer(zombie, 3);
    reflection::call(*model, "EvenEndAtak");
    EXPECT_EQ(zombie.stateValue(), 2);

    // The patrol it starts is its own: it goes on while the zombie's object is off.
    zombie.PlayerDetective = false;
    reflection::call(*model, "EvenEndIdle");
    EXPECT_EQ(zombie.stateValue(), 1);
    zombie.object().setActive(false);
    frames(2);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);

    reflection::call(*model, "AudioEven_2");
    frames(1);
    const auto& log = engine.audio().nullDevice()->log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().clip, "footstep");
    EXPECT_TRUE(log.back().oneShot);
    EXPECT_FLOAT_EQ(log.back().volume, 0.4f);
}

} // namespace
