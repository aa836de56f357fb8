// The wheel puzzle in a room loaded from content: a drag turns a wheel on screen and ticks, only
// letting go commits its step, and the wheels lined up save the checkpoint and hand the view to
// the completion camera.

#include "disc_puzzle_room.h"

#include "platform/core/log.h"
#include "platform/storage/save_store.h"
#include "puzzles/click_object_wheel.h"
#include "puzzles/puzzle_wheel.h"
#include "world/save_items.h"

namespace gloam::test::discs {
namespace {

// A grip faces the camera, its right-hand axis along -x, beside the wheel it turns.
std::string wheel(int i, float x) {
    const std::string n = std::to_string(i), at = cat("[", x, ", 0, 5]");
    return R"(, { "name": "Wheel)" + n + R"(", "position": )" + at + R"( }
    , { "name": "WheelGrip)" + n + R"(", "position": )" + at + R"(, "rotation": [0, 180, 0], "components": [
        { "type": "BoxCollider", "size": [1.5, 1.5, 0.1] },
        { "type": "ClickObjectWheel", "clickIndex": )" + n + R"(, "puzzleWheel": "@Puzzle#PuzzleWheel", "obj": "@Wheel)" +
           n + R"(" } ] })";
}

constexpr const char* kWheels = R"({ "name": "Puzzle", "components": [
    { "type": "AudioSource" },
    { "type": "PuzzleWheel", "wheel": ["@Wheel0", "@Wheel1"], "gamePause": true, "tick_sound": "clip:wheel_tick" },
    { "type": "GameSample1", "puzzleWheel": "@Puzzle#PuzzleWheel", "showUI": "@Screen/Instructions",
      "CameraPuzzleActive": "@CameraQuest", "CameraPuzzleComplite": "@CameraComplete" } ] })";

struct WheelPuzzle : DiscPuzzleRoom {
    PuzzleWheel* puzzle = nullptr;

    void SetUp() override {
        load(kWheels + wheel(0, -2) + wheel(1, 2));
        puzzle = &component<PuzzleWheel>("Puzzle");
    }
    std::vector<std::int32_t>& wheels() { return puzzle->wheel_rotation; }
    // How far wheel i stands on screen from `position`, in degrees.
    float offStep(int i, std::int32_t position) {
        return Quat::angle(find("Wheel" + std::to_string(i)).transform().localRotation(),
                           Quat::euler(0, 0, static_cast<float>(position * 18)));
    }
};

TEST_F(WheelPuzzle, WheelsAreDealtAndShownAtTheirStepsAgainEachTimeTheInstructionsClose) {
    ASSERT_EQ(wheels().size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(offStep(i, wheels()[i]), 0.01f);
    const std::vector<std::int32_t> dealt = wheels();
    drag(find("WheelGrip1"), 0, 90);
    EXPECT_EQ(wheels(), dealt) << "the instructions are still shown";
    EXPECT_TRUE(oneShots("wheel_tick").empty());

    wheels() = {100, 100};
    tap("Close");
    EXPECT_FALSE(shown("Instructions"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(wheels()[i], 0) << "dealt again";
        EXPECT_LE(wheels()[i], 19);
        EXPECT_LT(offStep(i, wheels()[i]), 0.01f);
    }
}

TEST_F(WheelPuzzle, AWheelTurnsAndTicksWhileDraggedButCountsOnlyWhenLetGo) {
    tap("Close");
    wheels() = {4, 7};
    // Counter-clockwise, as the pointer goes, turns the wheel back: 58 degrees is three steps.
    drag(find("WheelGrip1"), 10, 68, false);
    EXPECT_EQ(wheels(), (std::vector<std::int32_t>{4, 7})) << "still held";
    EXPECT_LT(offStep(1, 4), 0.01f) << "shown at step 4 while held";
    EXPECT_EQ(oneShots("wheel_tick").size(), 3u) << "a tick a step";
    runFor(1);
    EXPECT_FALSE(SaveItems::SecondCheck) << "dragging alone never solves the wheels";
    EXPECT_TRUE(shown("CameraQuest"));

    engine.pointer().release();
    engine.step(kFrame);
    EXPECT_EQ(wheels(), (std::vector<std::int32_t>{4, 4}));
    EXPECT_TRUE(SaveItems::SecondCheck);
    EXPECT_EQ(engine.saveStore().getBool("SecondCheck"), std::optional<bool>(true)) << "the checkpoint was saved";
    EXPECT_TRUE(shown("CameraComplete"));
    EXPECT_FALSE(shown("CameraQuest"));
    EXPECT_FALSE(shown("ButtonEndPuzzle"));
    EXPECT_TRUE(shown("PuzzlePaper")) << "only the ring puzzle puts its hint away";
}

TEST_F(WheelPuzzle, WheelsTwentyStepsApartLineUpWhenLetGo) {
    tap("Close");
    wheels() = {-1, 14};
    drag(find("WheelGrip1"), 175, 175 - 94); // five steps forward, to 19
    EXPECT_EQ(wheels(), (std::vector<std::int32_t>{-1, 19}));
    EXPECT_TRUE(SaveItems::SecondCheck);
}

// A puzzle placed in a room without a registry: the reaction warns once at start, and a solved
// puzzle still switches the cameras and records the flag, with nothing to save it.
TEST(WheelReaction, WithoutARegistryTheSolvedWheelsStillHandOverTheView) {
    Engine engine;
    resetAllStatics();
    ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
    files.put("build.json", kBuildList);
    files.put("assets.json", kAssets);
    files.put("scenes/puzzle_room.json", R"({ "objects": [
      { "name": "CameraQuest", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
      { "name": "CameraComplete", "active": false, "components": [ { "type": "Camera" } ] },
      { "name": "Wheel0", "position": [0, 0, 5] },
      { "name": "Puzzle", "components": [
        { "type": "PuzzleWheel", "wheel": ["@Wheel0"] },
        { "type": "GameSample1", "puzzleWheel": "@Puzzle#PuzzleWheel",
          "CameraPuzzleActive": "@CameraQuest", "CameraPuzzleComplite": "@CameraComplete" } ] } ] })");
    ASSERT_TRUE(useContent(engine, std::move(files)));
    {
        LogLines warnings(LogLevel::Warning);
        ASSERT_TRUE(engine.scenes().loadSceneNow(1));
        engine.step(kFrame);
        EXPECT_NE(warnings.text.find("GameSample1 on Puzzle: no Instruktion"), std::string::npos) << warnings.text;
    }

    SceneObject* puzzleCamera = engine.scene().find("CameraQuest");
    engine.scene().find("Puzzle")->getComponent<PuzzleWheel>()->CheckWin(); // one wheel is always in line
    EXPECT_TRUE(SaveItems::SecondCheck);
    EXPECT_FALSE(engine.saveStore().has("SecondCheck"));
    EXPECT_NE(engine.scene().find("CameraComplete"), nullptr) << "the completion camera is on";
    EXPECT_FALSE(puzzleCamera->activeSelf());
    resetAllStatics();
}

} // namespace
} // namespace gloam::test::discs
