// A level played to its checkpoint, the game closed, and the level started again: the save file
// carries the player back to where they were, with the level as they left it.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "level_fixture.h"
#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "world/instruction_save_3.h"
#include "world/pop_up.h"
#include "world/save_items.h"
#include "world/trigger_check_point.h"

namespace gloam::test {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Playthrough : ::testing::Test {
    std::filesystem::path dir = std::filesystem::path(GLOAM_TEST_BINARY_DIR) / "scratch" /
                                ("world-playthrough-" + std::to_string(getpid()));
    std::filesystem::path file = dir / "save.db";

    Playthrough() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Playthrough() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<SaveStore> open() {
        auto store = SaveStore::open(file);
        EXPECT_TRUE(store);
        return store;
    }
};

TEST_F(Playthrough, LevelThreeResumesAtItsCheckpointAfterTheGameIsClosed) {
    const Vec3 there{120, 1.5f, 64};
    {
        RestoredLevel level(open());
        // The chapter is started from the menu: a new game.
        SceneObject& menu = level.engine.scene().createObject("PopUp");
        menu.addComponent<PopUp>().ClearAllSave();
        level.build<Instruction_Save_3>(true, [&](Scene&) {
            SceneObject& volume = level.at("TriggerSave");
            volume.transform().setPosition(there);
            auto& box = *volume.getComponent<BoxCollider>();
            box.size = {4, 4, 4};
            box.isTrigger = true;
            volume.addComponent<TriggerCheckPoint>().Inst = level.checkpoint;
            auto& body = level.player->addComponent<CharacterController>();
            body.center = {0, 0.9f, 0};
        });
        level.engine.step(kFrame);
        EXPECT_EQ(level.player->transform().position(), Vec3(50.56f, 1.83f, 137.92f));

        // The church door opened with its key, then the walk to the checkpoint volume.
        SaveItems::ChurchDoor = true;
        level.putInSlot(0, 13);
        level.player->transform().setPosition(there);
        level.engine.step(kFrame); // the player walks into the checkpoint volume around them
        EXPECT_TRUE(level.gone("TriggerSave"));

        // Taken after the checkpoint: lost when the game closes.
        SaveItems::pila = true;
    }
    RestoredLevel level(open());
    level.build<Instruction_Save_3>(true, [&](Scene&) { level.at("Enemy_3").setActive(false); });
    level.engine.step(kFrame);

    EXPECT_EQ(level.player->transform().position(), there);
    EXPECT_TRUE(level.gone("TriggerSave"));
    EXPECT_TRUE(SaveItems::triggerSave);
    EXPECT_TRUE(SaveItems::ChurchDoor);
    EXPECT_TRUE(level.at("Enemy_3").activeSelf());
    EXPECT_EQ(level.at("ChurchDoors").layer(), 8);
    EXPECT_FALSE(SaveItems::pila);
    EXPECT_FALSE(level.gone("pila"));
    EXPECT_EQ(level.slotId(0), 13);
    EXPECT_EQ(level.store.getInt("LastLevel"), 3);
    EXPECT_TRUE(level.store.has("FirstSave"));
}

} // namespace
} // namespace gloam::test
