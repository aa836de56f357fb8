// Scripted runs read world flags by their save keys and the player's death by name.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/state_probes.h"
#include "platform/core/statics.h"
#include "player/simple_player.h"
#include "world/save_items.h"

using namespace gloam;

namespace {

TEST(WorldProbes, FlagsAreReadByTheirSaveKeysAndDeathByName) {
    resetAllStatics();
    Engine engine;
    const StateProbe* grate = findStateProbe("Reshotka");
    const StateProbe* key = findStateProbe("key_scene"); // the flag key_scene1 is saved as key_scene
    const StateProbe* dead = findStateProbe(kPlayerDeadProbe);
    ASSERT_TRUE(grate && key && dead);
    EXPECT_FALSE((*grate)(engine).toBool(true));
    SaveItems::Reshotka = true;
    SaveItems::key_scene1 = true;
    SimplePlayer::PlayerDeathBool = true;
    EXPECT_TRUE((*grate)(engine).toBool());
    EXPECT_TRUE((*key)(engine).toBool());
    EXPECT_TRUE((*dead)(engine).toBool());
    EXPECT_NE(findStateProbe("GPS_num"), nullptr);
    resetAllStatics();
}

} // namespace
