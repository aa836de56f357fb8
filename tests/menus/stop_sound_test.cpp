// The switch that stops a group of town monsters: on each enabling, never starting them again.

#include "enemies/chaser_scene.h"
#include "enemies/zombie_ai_town.h"
#include "menus/sound_switches.h"
#include "platform/core/sequence_scheduler.h"

namespace gloam::test {
namespace {

TEST_F(ChaserScene, StopSoundStopsItsMonstersOnEveryEnablingAndNeverRestartsThem) {
    ZombieAITown& first = spawn<ZombieAITown>({0, 0, 0}, {}, "Zombie1");
    ZombieAITown& second = spawn<ZombieAITown>({3, 0, 0}, {}, "Zombie2");
    ASSERT_EQ(engine.sequences().runningCount(), 2u);

    SceneObject& switchObject = engine.scene().createObject("StopZombies");
    switchObject.setActive(false);
    switchObject.addComponent<StopSound>().monster = {first, nullptr, second};
    switchObject.setActive(true);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
    EXPECT_FALSE(first.enabled());
    EXPECT_FALSE(second.enabled());

    // Something else wakes one of them; the switch enabled again stops it again.
    first.setEnabled(true);
    frames(5);
    EXPECT_EQ(engine.sequences().runningCount(), 1u);
    switchObject.setActive(false);
    EXPECT_FALSE(second.enabled()); // switching off starts nothing
    switchObject.setActive(true);
    EXPECT_EQ(engine.sequences().runningCount(), 0u);
    EXPECT_FALSE(first.enabled());
}

} // namespace
} // namespace gloam::test
