// Each level start applies the graphics setting to its cameras' two effects.

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/render/camera_effects.h"
#include "world/instruction_save_1.h"
#include "world/instruction_save_2.h"
#include "world/instruction_save_3.h"
#include "world/instruction_save_4.h"
#include "world/instruction_save_5.h"
#include "world/world_keys.h"

namespace gloam::test {
namespace {

// Checks which of two camera effects a level start switches on for a graphics setting. A row of
// the table gives the setting's number and the expected state of both effects, and the tests run a
// level with it and compare every camera. Levels 1 to 4 prefer the number stored under "Nastoiky"
// and fall back on the authored nastroyki, while the driving level uses the authored one alone.
struct Setting {
    int n;
    bool enhancement;
    bool noise;
};
// 0 and 4 are no setting the menu offers: both effects off.
constexpr Setting kSettings[] = {
    {0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}, {4, false, false}};

struct Cameras {
    std::vector<Camera*> cameras;
    void add(Scene& scene, LevelStart& start, int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = scene.createObject("Camera" + std::to_string(i));
            Camera& c = o.addComponent<Camera>();
            // Cameras start with opposite effects: the first with enhancement on and noise off,
            // the second the other way round. With two cameras, any expected result needs a change
            // on at least one, so a level start that does nothing fails.
            o.addComponent<ImageEnhancement>().setEnabled(i % 2 == 0);
            o.addComponent<FilmNoise>().setEnabled(i % 2 == 1);
            start.cameras.push_back(c);
            cameras.push_back(&c);
        }
    }
    void expect(bool enhancement, bool noise) const {
        for (Camera* c : cameras) {
            EXPECT_EQ(c->getComponent<ImageEnhancement>()->enabled(), enhancement) << c->object().name();
            EXPECT_EQ(c->getComponent<FilmNoise>()->enabled(), noise) << c->object().name();
        }
    }
};

// Levels 1 to 4 take the stored setting over their authored one.
template <class Start> void storedSettingApplies(bool onRegistry) {
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.n);
        // A new level for each setting, since the setting is applied when the level starts.
        RestoredLevel level;
        Cameras cams;
        level.build<Start>(onRegistry, [&](Scene& scene) {
            // The authored 2 would give enhancement without noise, so for the other stored numbers
            // a result taken from it is wrong.
            level.levelStart->nastroyki = 2;
            cams.add(scene, *level.levelStart, 2);
        });
        writeNewGame(level.store);
        // Has to be stored before the first step, which is when the level start reads it.
        level.store.setInt("Nastoiky", s.n);
        level.engine.step(1.0f / 60);
        cams.expect(s.enhancement, s.noise);
    }
}

TEST(Grafics, LevelsOneToFourApplyTheStoredSettingToEveryCamera) {
    storedSettingApplies<Instruction_Save_1>(false);
    storedSettingApplies<Instruction_Save_2>(false);
    storedSettingApplies<Instruction_Save_3>(true);
    storedSettingApplies<Instruction_Save_4>(true);
}

TEST(Grafics, WithoutAStoredSettingTheAuthoredOneApplies) {
    RestoredLevel level;
    Cameras cams;
    level.build<Instruction_Save_3>(true, [&](Scene& scene) {
        // No "Nastoiky" key is written in this test, so the authored 3 must switch both effects
        // on.
        level.levelStart->nastroyki = 3;
        cams.add(scene, *level.levelStart, 1);
    });
    writeNewGame(level.store);
    level.engine.step(1.0f / 60);
    cams.expect(true, true);
}

TEST(Grafics, TheDrivingLevelUsesItsAuthoredSettingWhateverIsStored) {
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.n);
        RestoredLevel level;
        Cameras cams;
        level.build<Instruction_Save_5>(false, [&](Scene& scene) {
            level.levelStart->nastroyki = s.n;
            cams.add(scene, *level.levelStart, 2);
        });
        // Stores 1, both off, where enhancement is expected, and 3, both on, where it is not. For
        // the authored 2 the store says 1, so reading it would turn enhancement off and fail.
        level.store.setInt("Nastoiky", s.enhancement ? 1 : 3); // the other way round
        level.engine.step(1.0f / 60);
        cams.expect(s.enhancement, s.noise);
    }
}

TEST(Grafics, AnEmptyCameraEntryIsSkipped) {
    RestoredLevel level;
    Cameras cams;
    level.build<Instruction_Save_1>(false, [&](Scene& scene) {
        // The empty entry comes first, so the real camera after it is reached only if the loop
        // carries on.
        level.levelStart->cameras.push_back(nullptr);
        cams.add(scene, *level.levelStart, 1);
    });
    level.levelStart->Grafics(3);
    cams.expect(true, true);
}

} // namespace
} // namespace gloam::test
