// The spike trap: the player's presence brings the spikes out, and each pass of their clip
// raises the pulse that their weapon volume turns into one hit.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "enemies/shipy.h"
#include "enemies/simple_fire.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/content/animation_desc.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"

using namespace gloam;

namespace {

// Fifty steps make a second, so the 0.1 s waits below are five steps each.
constexpr float kFrame = 0.02f;

// What "Damage" brought the one it was sent to.
class HitCounter : public Component {
  public:
    std::vector<int> hits;
    void Damage(int amount) { hits.push_back(amount); }
};
// Runs during static initialisation, before any test, so that "Damage" can already be found by
// name when a weapon volume sends it.
const bool counterRegistered = reflect<HitCounter>(
    "SpikeHitCounter", [](TypeBuilder<HitCounter>& t) { t.op("Damage", &HitCounter::Damage); });

// The trap object senses the player and animates, while its child carries the weapon volume. The
// two share only the static Shipy::pickAttack, which the clip's events raise and a hit spends.
// Because that flag outlives a fixture, statics are reset both before and after each test.
struct SpikeTrap : ::testing::Test {
    Engine engine;
    // A pass of the spikes lasts 1.5 s, longer than the weapon volume's second between hits.
    AnimationClipDesc spikesOut{
        "spikes_out", 1.5f, true, {}, {{0.2f, "Attack", {}}, {0.6f, "AttackOff", {}}}, ""};
    // The animator is given the address of this description, and the clip lookup that of
    // spikesOut, so both are members and last as long as the test.
    ControllerDesc spikes;
    Shipy* trap = nullptr;
    Animator* controller = nullptr;

    SpikeTrap() {
        resetAllStatics();
        engine.animation().setClipLookup([this](std::string_view name) -> const AnimationClipDesc* {
            return name == spikesOut.name ? &spikesOut : nullptr;
        });
        spikes.name = "spikes";
        spikes.parameters.push_back({"num", ParameterType::Bool, false});
        spikes.states.push_back({"Hidden", "", 1, {}, {}});
        spikes.states.push_back({"Out", "spikes_out", 1, {}, {}});
        // "num" alone drives both directions. Hidden has no clip, so no event can raise the pulse
        // while the spikes are in.
        spikes.transitions.push_back({"Hidden", "Out", {{"num", ConditionMode::If, 0}}, false, 1, 0});
        spikes.transitions.push_back({"Out", "Hidden", {{"num", ConditionMode::IfNot, 0}}, false, 1, 0});
        spikes.defaultState = "Hidden";

        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject("SpikeTrap");
        o.transform().setPosition({0, 1, 0});
        trigger(o);
        controller = &o.addComponent<Animator>();
        controller->controller = &spikes;
        trap = &o.addComponent<Shipy>();
        SceneObject& blades = engine.scene().createObject("Spikes", &o);
        // The tag picks which pulse SimpleFire spends: "Enemy" goes with Shipy::pickAttack.
        blades.setTag("Enemy");
        trigger(blades);
        blades.addComponent<SimpleFire>();
    }
    ~SpikeTrap() override { resetAllStatics(); }

    // With its object at height 1, the box reaches from the ground to 2 and one unit to each side.
    static void trigger(SceneObject& o) {
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
    }
    // Starts 20 units away, clear of both volumes, so a test chooses the moment of entry. The
    // capsule's centre at half its height puts the feet at the object's position.
    SceneObject& walker(const char* name, const char* tag) {
        Engine::Construction build(engine);
        SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0, 0, 20});
        auto& capsule = o.addComponent<CharacterController>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        o.addComponent<HitCounter>();
        return o;
    }
    void runFor(double seconds) {
        // The small allowance keeps rounding in the summed time from adding an extra step.
        const double until = engine.time().time() + seconds - 1e-6;
        while (engine.time().time() < until)
            engine.step(kFrame);
    }
    // Reads the parameter the trap sets, not the animator's current state.
    bool out() const { return controller->getBool("num"); }
    static const std::vector<int>& hitsOf(const SceneObject& o) { return o.getComponent<HitCounter>()->hits; }
};

TEST_F(SpikeTrap, OnlyThePlayerBringsTheSpikesOutAndTheyGoBackWhenHeLeaves) {
    struct Case {
        const char* tag;
        bool out;
    };
    for (const Case c : {Case{"Untagged", false}, Case{"Enemy", false}, Case{"Player", true}}) {
        SceneObject& who = walker("Walker", c.tag);
        who.transform().setPosition({0, 0, 0});
        runFor(0.1);
        EXPECT_EQ(out(), c.out) << c.tag;
        who.transform().setPosition({0, 0, 20});
        runFor(0.1);
        EXPECT_FALSE(out()) << c.tag;
        // Each walker is removed before the next, so one case cannot hold the trigger for another.
        who.destroy();
        runFor(0.1);
    }
}

TEST_F(SpikeTrap, StandingOnItCostsOneHitForEachPassOfTheSpikes) {
    SceneObject& player = walker("Player", "Player");
    runFor(1.5); // weapon volumes strike only after their first second
    player.transform().setPosition({0, 0, 0});
    runFor(0.1);
    EXPECT_TRUE(hitsOf(player).empty()) << "not before the spikes strike";
    runFor(3.3); // strikes at 0.2 s into each pass: three of them
    // By now he has stood there for 3.4 s, and the strikes fell at 0.2, 1.7 and 3.2 s. They are
    // 1.5 s apart, so the volume's one-second limit drops none.
    EXPECT_EQ(hitsOf(player), (std::vector<int>{10, 10, 10}));

    player.transform().setPosition({0, 0, 20});
    runFor(0.1);
    player.transform().setPosition({3, 0, 0}); // beside the trap
    runFor(3);
    EXPECT_EQ(hitsOf(player).size(), 3u);
    // The last hit spent the pulse, and no pass has raised it since he left.
    EXPECT_FALSE(Shipy::pickAttack);
}

TEST_F(SpikeTrap, TheClipEventsRaiseAndLowerThePulseAndSayWhatTheyLeft) {
    // No step runs in this test, so no volume can spend the pulse between the calls. Each call
    // returns the value it has just set.
    EXPECT_TRUE(trap->Attack());
    EXPECT_TRUE(Shipy::pickAttack);
    EXPECT_FALSE(trap->AttackOff());
    EXPECT_FALSE(Shipy::pickAttack);
    ASSERT_TRUE(reflection::call(*trap, "Attack")) << "the events reach them by name";
    EXPECT_TRUE(Shipy::pickAttack);
}

} // namespace
