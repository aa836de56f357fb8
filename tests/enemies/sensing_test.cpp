// The monsters' senses: the fan of rays, the sensing volume around a monster, and the street
// zombie's second detection volume. Real colliders and ray casts, one physics step a frame.

#include <cmath>

#include <gtest/gtest.h>

#include "enemies/chaser.h"
#include "enemies/monstr_ai.h"
#include "enemies/zombie_ai_town.h"
#include "enemies/zombie_trigger_detectiv.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"

using namespace gloam;

namespace {

constexpr float kFrame = 0.02f;
constexpr float kEye = 1; // height of the monster's position and of the player's capsule centre

// A monster at (0, 1, 0) facing +z inside a sensing sphere, and the player's capsule.
struct Sensing : testing::Test {
    Engine engine;
    CharacterController* player = nullptr;
    MonstrAI* monster = nullptr;
    SphereCollider* volume = nullptr;

    Sensing() {
        resetAllStatics();
        Engine::Construction build(engine);
        SceneObject& p = engine.scene().createObject("Player");
        p.setTag("Player");
        p.transform().setPosition({0, kEye, 30});
        player = &p.addComponent<CharacterController>();
        player->radius = 0.3f;
        player->height = 1.8f;
        SceneObject& m = engine.scene().createObject("Monster");
        m.transform().setPosition({0, kEye, 0});
        volume = &m.addComponent<SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 25;
        monster = &m.addComponent<MonstrAI>();
        monster->PlayerTransform = p.ref();
    }
    ~Sensing() override { resetAllStatics(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // The player `d` m away at `degrees` to the right of the monster's forward.
    void placePlayer(float d, float degrees) {
        const float a = degrees * kDeg2Rad;
        player->transform().setPosition({d * std::sin(a), kEye, d * std::cos(a)});
    }
    BoxCollider& wall(Vec3 centre, Vec3 size) {
        SceneObject& o = engine.scene().createObject("Wall");
        o.transform().setPosition(centre);
        auto& b = o.addComponent<BoxCollider>();
        b.size = size;
        return b;
    }
};

struct FanCase {
    std::int32_t rays;
    float angle;
    std::vector<float> degrees; // in casting order
};

TEST(SightFan, CastsRaysStraightAheadAndInPairsEitherSide) {
    const FanCase cases[] = {
        {1, 20, {0}},
        {6, 20, {0, 3.333f, -3.333f, 6.667f, -6.667f, 10, -10, 13.333f, -13.333f, 16.667f, -16.667f}},
        {3, 90, {0, 30, -30, 60, -60}},
        {0, 20, {}},
    };
    std::vector<Vec3> fan;
    for (const FanCase& c : cases) {
        SCOPED_TRACE(cat(c.rays, " rays of ", c.angle, " degrees"));
        Chaser::fanDirections(c.rays, c.angle, fan);
        ASSERT_EQ(fan.size(), c.degrees.size());
        for (std::size_t i = 0; i < fan.size(); ++i) {
            EXPECT_NEAR(std::atan2(fan[i].x, fan[i].z) * kRad2Deg, c.degrees[i], 1e-3f) << "ray " << i;
            EXPECT_NEAR(fan[i].magnitude(), 1, 1e-6f);
            EXPECT_EQ(fan[i].y, 0);
        }
    }
}

struct SightCase {
    const char* what;
    float degrees; // to the right of the monster's forward, the player 10 m away
    std::int32_t rays;
    bool wallBetween, wallBehind;
    bool seen;
};

struct Sight : Sensing, testing::WithParamInterface<SightCase> {};

TEST_P(Sight, ThePlayerIsSeenOnlyWhenARaysFirstHitIsHim) {
    const SightCase& c = GetParam();
    monster->rays = c.rays;
    if (c.wallBetween) wall({0, kEye, 5}, {6, 4, 0.5f});
    if (c.wallBehind) wall({0, kEye, 12}, {6, 4, 0.5f});
    placePlayer(10, c.degrees);
    frames(2); // in the volume, then staying in it
    EXPECT_EQ(monster->PlayerDetective, c.seen);
    // And the other way: from seen to not seen, the fan decides again every step.
    monster->PlayerDetective = !c.seen;
    frames(1);
    EXPECT_EQ(monster->PlayerDetective, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sight,
    testing::Values(SightCase{"StraightAhead", 0, 6, false, false, true},
                    SightCase{"BehindAWall", 0, 6, true, false, false},
                    SightCase{"BeforeAWall", 0, 6, false, true, true},
                    SightCase{"OnTheFansOuterRay", 16.6f, 6, false, false, true},
                    SightCase{"OutsideTheFan", 25, 6, false, false, false},
                    SightCase{"BesideASingleRay", 5, 1, false, false, false},
                    SightCase{"OnASingleRay", 0, 1, false, false, true},
                    SightCase{"Behind", 180, 6, false, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Sensing, TheRaysStartAtTheOffsetAlongTheWorldsAxes) {
    // Facing +x, with an offset of 3 m along the world's z.
    monster->transform().setEulerAngles({0, 90, 0});
    monster->offset = {0, 0, 3};
    player->transform().setPosition({8, kEye, 3});
    frames(2);
    EXPECT_TRUE(monster->PlayerDetective) << "seen from (0, 1, 3)";
    player->transform().setPosition({8, kEye, 0});
    frames(1);
    EXPECT_FALSE(monster->PlayerDetective) << "not from where an offset turned with the monster would be";
}

TEST_F(Sensing, TriggerAiDetectsThroughWallsWithinRange) {
    wall({0, kEye, 5}, {6, 4, 0.5f});
    placePlayer(10, 0);
    frames(2);
    ASSERT_FALSE(monster->PlayerDetective);
    monster->TriggerAi = true;
    frames(1);
    EXPECT_TRUE(monster->PlayerDetective);
    placePlayer(10, 150); // behind it, too
    frames(1);
    EXPECT_TRUE(monster->PlayerDetective);
}

TEST_F(Sensing, BeyondRangeInsideTheVolumeDetectionKeepsItsValue) {
    monster->TriggerAi = true; // would detect him anywhere in range
    for (bool before : {true, false}) {
        monster->PlayerDetective = before;
        placePlayer(20, 0); // in the 25 m volume, beyond the 15 m range, in plain sight
        frames(5);
        EXPECT_EQ(monster->PlayerDetective, before);
    }
    // Leaving the volume always clears it.
    monster->PlayerDetective = true;
    frames(1);
    placePlayer(30, 0);
    frames(1);
    EXPECT_FALSE(monster->PlayerDetective);
}

TEST_F(Sensing, SensingNeedsThePlayerInsideTheVolume) {
    volume->radius = 5; // smaller than the range
    placePlayer(10, 0);
    frames(3);
    EXPECT_FALSE(monster->PlayerDetective) << "in sight and in range, but outside the volume";
    placePlayer(4, 0);
    frames(2);
    EXPECT_TRUE(monster->PlayerDetective);
}

TEST_F(Sensing, TheStreetZombiesSecondVolumeDetectsWithoutARay) {
    ZombieAITown* zombie = nullptr;
    {
        Engine::Construction build(engine);
        SceneObject& z = engine.scene().createObject("Zombie");
        z.transform().setPosition({20, kEye, 0});
        zombie = &z.addComponent<ZombieAITown>(); // no patrol points: it stands
        SceneObject& v = engine.scene().createObject("ZombieVolume");
        v.transform().setPosition({0, kEye, -10});
        auto& box = v.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 4};
        v.addComponent<ZombieTriggerDetectiv>().ZombieAI = zombie;
    }
    wall({10, kEye, -10}, {0.5f, 4, 6});
    player->transform().setPosition({0, kEye, -10});
    frames(1);
    EXPECT_TRUE(zombie->PlayerDetective);
    zombie->PlayerDetective = false;
    frames(3);
    EXPECT_FALSE(zombie->PlayerDetective) << "only entering sets it";
    player->transform().setPosition({0, kEye, -20});
    zombie->PlayerDetective = true;
    frames(1);
    EXPECT_FALSE(zombie->PlayerDetective);
}

} // namespace
