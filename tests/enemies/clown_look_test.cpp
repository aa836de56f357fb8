// The player's look at the clown: a fan of real ray casts from the player, the clown's body and
// the level's walls and enemies standing in the way.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "clown_scene.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"

using namespace gloam;
using namespace gloam::test;

namespace {

// Each test enables the look check on the player, steps the engine and reads the outcome from the
// clown's state, the scare sound, the chase music or the check's own enabled flag. The fixture
// prepares the player and a disabled check; clownAt() then adds the clown and wires it to the
// check, so it has to run before the check is enabled.
constexpr float kEye = 1;

// The player at the origin facing +z with the look check at eye height; the clown's body a
// 1 x 2 x 1 box standing on the floor.
struct ClownLook : ClownScene {
    CheckClown* check = nullptr;
    ClounAgressive* theClown = nullptr;
    const AudioClipDesc* scare = sound("scare");

    ClownLook() {
        player->transform().setPosition({0, 0, 0});
        auto& capsule = player->addComponent<CharacterController>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        // Made before any clown, because clown() sets _CheckClown only when the fixture already
        // has a look. It starts off so that a test can fill the other fields first.
        check = &lookCheck(false);
        check->offset = {0, kEye, 0};
        check->_clip = scare;
        check->_AudioSourse = &player->addComponent<AudioSource>();
    }
    // The clown `d` m away at `degrees` to the right of the player's forward.
    ClounAgressive& clownAt(float d, float degrees) {
        // Zero degrees is +z and 90 is +x: clownAt(6, 0) gives (0, 0, 6) and clownAt(6, 90) about
        // (6, 0, 0).
        const float a = degrees * kDeg2Rad;
        ClounAgressive& c = clown({d * std::sin(a), 0, d * std::cos(a)});
        body(c.object());
        // Enemy is what the range is measured to, Clown is what gets provoked; the last test
        // clears them one at a time.
        check->Enemy = c.object().ref();
        check->Clown = &c;
        theClown = &c;
        return c;
    }
    void body(SceneObject& o) {
        auto& box = o.addComponent<BoxCollider>();
        box.center = {0, 1, 0};
        box.size = {1, 2, 1};
    }
    SceneObject& block(const char* name, const char* tag, Vec3 centre) {
        SceneObject& o = engine.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(centre);
        // Centred at (0, 1, 3), the block spans x from -1.5 to 1.5 and z from 2.75 to 3.25, so it
        // hides a clown 6 m straight ahead.
        o.addComponent<BoxCollider>().size = {3, 3, 0.5f};
        return o;
    }
};

struct LookCase {
    const char* what;
    float clownDegrees;
    std::int32_t distance;
    const char* inFront; // tag of a block 3 m ahead, or null
    // Provokes without a ray hit, but the range still counts: with distance 5 a clown at 6 m is
    // left alone.
    bool triggerAi;
    bool provoked;
};

struct EachLook : ClownLook, testing::WithParamInterface<LookCase> {};

TEST_P(EachLook, TheClownIsProvokedWhenARaysFirstHitIsAnEnemyWithinRange) {
    const LookCase& p = GetParam();
    ClounAgressive& c = clownAt(6, p.clownDegrees);
    check->distance = p.distance;
    check->TriggerAi = p.triggerAi;
    if (p.inFront) block("Block", p.inFront, {0, kEye, 3});
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    check->setEnabled(true);
    frames(2);
    // The sink writes into the local `lines`, so it must be replaced before this function returns.
    setLogSink(previous);

    EXPECT_EQ(c.stateValue() == 3 || c.stateValue() == 4, p.provoked) << "state " << c.stateValue();
    EXPECT_EQ(played("scare"), p.provoked ? 1 : 0);
    EXPECT_EQ(check->enabled(), !p.provoked);
    EXPECT_EQ(musicOn(), p.provoked);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Видит"), p.provoked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clown, EachLook,
    testing::Values(LookCase{"StraightAhead", 0, 15, nullptr, false, true},
                    LookCase{"AtTheFansEdge", 16, 15, nullptr, false, true},
                    LookCase{"OutsideTheFan", 60, 15, nullptr, false, false},
                    LookCase{"BeyondTheRange", 0, 5, nullptr, false, false},
                    LookCase{"BeyondTheRangeEvenWithoutARay", 0, 5, nullptr, true, false},
                    LookCase{"BehindAWall", 0, 15, "Untagged", false, false},
                    LookCase{"BehindAWallWithoutARay", 90, 15, "Untagged", true, true},
                    LookCase{"AnotherEnemyInView", 90, 15, "Enemy", false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClownLook, ItProvokesOncePerEnabling) {
    ClounAgressive& c = clownAt(6, 0);
    check->setEnabled(true);
    frames(1);
    ASSERT_EQ(played("scare"), 1);
    ASSERT_EQ(c.stateValue(), 3);
    frames(10);
    EXPECT_EQ(played("scare"), 1);

    // The check switched itself off when it fired, so a second scare takes a new enabling.
    check->setEnabled(true);
    frames(1);
    EXPECT_EQ(played("scare"), 2);
    EXPECT_FALSE(check->enabled());
}

TEST_F(ClownLook, WithoutItsClownTheLookStillScaresAndSwitchesOff) {
    clownAt(6, 0);
    // The scare and the switching off do not need Clown; the music does, as it comes on with the
    // clown's StartFight().
    check->Clown = {};
    check->setEnabled(true);
    frames(1);
    EXPECT_EQ(played("scare"), 1);
    EXPECT_FALSE(check->enabled());
    EXPECT_FALSE(musicOn());

    check->Enemy = {};
    check->setEnabled(true);
    frames(3);
    EXPECT_TRUE(check->enabled()) << "nothing to measure the range to";
}

} // namespace
