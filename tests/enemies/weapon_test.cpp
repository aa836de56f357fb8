// Weapon volumes: a player inside one during an attack pulse is hit once; the pulse is spent
// by the first contact; a volume hits at most once a second.

#include <gtest/gtest.h>

#include "chaser_scene.h"
#include "enemies/cloun_agressive.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/shipy.h"
#include "enemies/simple_fire.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Stands in for the player's health: what "Damage" brought, and when.
class DamageProbe : public Component {
  public:
    std::vector<int> hits;
    std::vector<double> times;
    void Damage(int amount) {
        hits.push_back(amount);
        times.push_back(engine().time().time());
    }
};
const bool probeRegistered =
    reflect<DamageProbe>("DamageProbe", [](TypeBuilder<DamageProbe>& t) { t.op("Damage", &DamageProbe::Damage); });

struct Weapons : ChaserScene {
    DamageProbe* health = nullptr;

    Weapons() {
        // The player's body is a child of the player: the message goes up to his health.
        Engine::Construction build(engine);
        health = &player->addComponent<DamageProbe>();
        SceneObject& body = engine.scene().createObject("Body", player);
        body.setTag("Player");
        auto& capsule = body.addComponent<CharacterController>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        player->transform().setPosition({0, 0, 30});
        runFor(1.5); // volumes hit only after their first second
    }
    SimpleFire& volume(const char* tag, Vec3 at, SceneObject* parent = nullptr) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(cat("Weapon ", tag), parent);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        return o.addComponent<SimpleFire>();
    }
    void stepInto(const SimpleFire& v) {
        player->transform().setPosition(v.transform().position() - Vec3{0, 0.9f, 0});
        frames(2); // entered, then staying
    }
};

struct PulseRow {
    const char* tag;
    bool* pulse;
};
const PulseRow kRows[] = {
    {"Monstr_Gerl", &GerlAI::pikAttakGerl}, {"Monstr_Twar", &MonstrAI::pikAttakTwar},
    {"Monstr_Stritt", &ZombieAITown::pikAtakMonstr}, {"Zaloopa", &Zaloopa::pikAtakMonstr},
    {"Swin", &Swin::pikAttakTwar}, {"Enemy", &Shipy::pickAttack},
    {"Monstr_Cloun", &ClounAgressive::pikAtakMonstr},
};

TEST_F(Weapons, EachVolumeSpendsOnlyThePulseOfItsOwnTag) {
    for (const PulseRow& own : kRows) {
        SCOPED_TRACE(own.tag);
        SimpleFire& v = volume(own.tag, {0, 1, 0});
        stepInto(v);
        for (const PulseRow& other : kRows) *other.pulse = true;
        const std::size_t before = health->hits.size();
        frames(1);
        ASSERT_EQ(health->hits.size(), before + 1);
        EXPECT_EQ(health->hits.back(), 10);
        for (const PulseRow& other : kRows) EXPECT_EQ(*other.pulse, other.pulse != own.pulse) << other.tag;
        for (const PulseRow& other : kRows) *other.pulse = false;
        v.object().destroy();
        player->transform().setPosition({0, 0, 30});
        frames(1);
    }
}

TEST_F(Weapons, APulseHitsOnceAndOneWithinASecondIsSpentWithoutAHit) {
    SimpleFire& v = volume("Zaloopa", {0, 1, 0});
    stepInto(v);
    runFor(2);
    EXPECT_TRUE(health->hits.empty()) << "standing in it without a pulse costs nothing";

    Zaloopa::pikAtakMonstr = true;
    frames(5); // the pulse lasts several steps; it is spent by the first
    ASSERT_EQ(health->hits.size(), 1u);
    EXPECT_FALSE(Zaloopa::pikAtakMonstr);

    runFor(0.5);
    Zaloopa::pikAtakMonstr = true;
    frames(1);
    EXPECT_FALSE(Zaloopa::pikAtakMonstr) << "spent";
    EXPECT_EQ(health->hits.size(), 1u) << "within a second of the last hit";

    runFor(0.6);
    Zaloopa::pikAtakMonstr = true;
    frames(1);
    EXPECT_EQ(health->hits.size(), 2u);
}

TEST_F(Weapons, AnyZombiesPulseIsSpentByAnyZombieWeaponThePlayerTouches) {
    volume("Monstr_Stritt", {10, 1, 0});
    SimpleFire& touched = volume("Monstr_Stritt", {-10, 1, 0});
    stepInto(touched);
    ZombieAITown::pikAtakMonstr = true; // raised by whichever zombie
    frames(1);
    EXPECT_EQ(health->hits.size(), 1u);
    EXPECT_FALSE(ZombieAITown::pikAtakMonstr);
}

TEST_F(Weapons, APulseWithNobodyInAVolumeWaitsForTheFirstContact) {
    SimpleFire& v = volume("Monstr_Gerl", {0, 1, 0});
    GerlAI::pikAttakGerl = true;
    frames(10);
    EXPECT_TRUE(GerlAI::pikAttakGerl);
    stepInto(v);
    EXPECT_FALSE(GerlAI::pikAttakGerl);
    EXPECT_EQ(health->hits.size(), 1u);
}

TEST_F(Weapons, ZaloopasAttackHitsThePlayerAtItAtMostOnceASecond) {
    // The zombie's weapon is a volume round its body (it turns with the zombie).
    Zaloopa& z = spawn<Zaloopa>({0, 0, 0}, [](Zaloopa& m) { m.PlayerDetective = true; });
    volume("Zaloopa", {0, 0, 0}, &z.object());
    player->transform().setPosition({0, 0, 0.8f});
    ASSERT_GE(framesUntil([&] { return z.stateValue() == 3; }, 1), 0);
    const double start = engine.time().time();
    runFor(2);
    // Pulses at 0.3, 0.72, 1.14, 1.56 s: the second and the third come within a second.
    ASSERT_EQ(health->hits.size(), 2u);
    EXPECT_NEAR(health->times[0] - start, 0.32, 0.011);
    EXPECT_NEAR(health->times[1] - start, 1.58, 0.011);
}

} // namespace
