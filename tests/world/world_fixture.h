#pragma once
// A small level for the world-state tests: the registry object (tagged "INSTRUKTION", named
// "INSTRUCTION") with its Instruktion and CheckPoint, an inventory with four slots and a short
// catalogue, and the player. Statics are reset around every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/inventar.h"
#include "inventory/slot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/instruktion.h"

namespace gloam::test {

// Warnings and errors logged while it lives.
class Warnings {
  public:
    Warnings() {
        previous_ = setLogSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) lines.emplace_back(text);
        });
    }
    ~Warnings() { setLogSink(std::move(previous_)); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    // How many lines mention `text`.
    int count(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

inline constexpr int kCatalogueSize = 20; // ids 0 to 19

// One level in its own engine; tests that run a table of cases build one per case.
struct WorldLevel {
    Engine engine;
    SaveStore& store;
    SceneObject* registryObject = nullptr;
    Instruktion* inst = nullptr;
    CheckPoint* checkpoint = nullptr;
    Inventar* inventar = nullptr;
    Slot* slots[4] = {};
    SceneObject* player = nullptr;

    // A fresh process: statics at their start values; the save store in memory, or the one given.
    explicit WorldLevel(std::unique_ptr<SaveStore> saved = nullptr)
        : store(install(engine, std::move(saved))) {
        resetAllStatics();
    }
    ~WorldLevel() { resetAllStatics(); }
    WorldLevel(const WorldLevel&) = delete;
    WorldLevel& operator=(const WorldLevel&) = delete;

    // Builds the registry, the inventory and the player; `extra` adds to the level before it starts.
    template <class Extra> void buildLevel(Extra extra) {
        Engine::Construction build(engine);
        Scene& scene = engine.scene();
        registryObject = &scene.createObject("INSTRUCTION");
        registryObject->setTag("INSTRUKTION");
        inst = &registryObject->addComponent<Instruktion>();
        checkpoint = &registryObject->addComponent<CheckPoint>();

        SceneObject& ui = scene.createObject("Inventory");
        inventar = &ui.addComponent<Inventar>();
        for (int id = 0; id < kCatalogueSize; ++id) {
            gloam::_items record;
            record.id = id;
            record.name = "item " + std::to_string(id);
            inventar->_items.push_back(record);
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject& s = scene.createObject("Slot" + std::to_string(i), &ui);
            slots[i] = &s.addComponent<Slot>();
            inventar->slot.push_back(s.ref());
        }
        checkpoint->s0 = slots[0];
        checkpoint->s1 = slots[1];
        checkpoint->s2 = slots[2];
        checkpoint->s3 = slots[3];
        checkpoint->_Inventar = inventar;

        player = &scene.createObject("Player");
        player->setTag("Player");
        inst->Player = player->ref();
        inst->Inventar = inventar;
        extra(scene);
    }
    void buildLevel() {
        buildLevel([](Scene&) {});
    }

    static SaveStore& install(Engine& engine, std::unique_ptr<SaveStore> saved) {
        if (saved) engine.setSaveStore(std::move(saved));
        return engine.saveStore();
    }

    void putInSlot(int i, int id) { slots[i]->myItams = inventar->_items[static_cast<std::size_t>(id)]; }
    int slotId(int i) const { return slots[i]->myItams.id; }
};

struct WorldFixture : ::testing::Test, WorldLevel {
    WorldFixture() = default;
};

// Every bool key of the world state with the field it holds, spelt out here on purpose: the
// save format must not change because a table in the game did.
struct BoolKey {
    const char* key;
    bool* field;
};
std::vector<BoolKey> worldBoolKeys();

} // namespace gloam::test
