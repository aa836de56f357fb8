// The ring puzzle in a room loaded from content: the instructions hold the rings until closed,
// a drag round a grip turns its ring and the rings linked to it, the click and the win test
// wait their times, and the solved rings hand the view to the completion camera.

#include "disc_puzzle_room.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "puzzles/circle_puzzle.h"
#include "puzzles/click_object_circle.h"
#include "world/instruktion.h"

namespace gloam::test::discs {
namespace {

// The text starts with a comma because it is appended after another object in the list. Ring and
// grip are separate objects at one place, so the box that takes the drag does not turn with the
// ring. `links` is pasted in as JSON: a list of [ring] or [ring, direction].
std::string ring(int i, float x, const std::string& links = "[]") {
    const std::string n = std::to_string(i), at = cat("[", x, ", 0, 5]");
    return R"(, { "name": "Ring)" + n + R"(", "position": )" + at + R"( }
    , { "name": "Grip)" + n + R"(", "position": )" + at + R"(, "components": [
        { "type": "BoxCollider", "size": [1.5, 1.5, 0.1] },
        { "type": "ClickObjectCircle", "clickIndex": )" + n + R"(, "circlePuzzle": "@Puzzle#CirclePuzzle", "linkTo": )" +
           links + " } ] }";
}

// Three rings side by side; the middle one turns the right one the other way.
std::string threeRings(const std::string& middleLinks = "[[2, -1]]") {
    // A ring's place in circleList has to equal its grip's clickIndex. The rings stand 3 apart
    // with grips 1.5 wide, so a drag on one cannot start on its neighbour.
    return R"({ "name": "Puzzle", "components": [
        { "type": "AudioSource" },
        { "type": "CirclePuzzle", "circleList": ["@Ring0", "@Ring1", "@Ring2"], "gamePause": true,
          "drag_sound": "clip:ring_click", "complete_sound": "clip:rings_done" },
        { "type": "GameSample", "circlePuzzle": "@Puzzle#CirclePuzzle", "showUI": "@Screen/Instructions",
          "CameraPuzzleActive": "@CameraQuest", "CameraPuzzleComplite": "@CameraComplete" } ] })" +
           ring(0, -3) + ring(1, 0, middleLinks) + ring(2, 3);
}

struct RingPuzzle : DiscPuzzleRoom {
    CirclePuzzle* puzzle = nullptr;

    void SetUp() override {
        load(threeRings());
        puzzle = &component<CirclePuzzle>("Puzzle");
    }
    // A reference to the puzzle's own positions, so tests can set them as well as read them.
    std::vector<std::int32_t>& rings() { return puzzle->circleRotation; }

    // Turns the ring forward (clockwise, as the pointer goes) by `steps`, without crossing the
    // half turn where the pointer's angle wraps.
    void turn(int ring, int steps) {
        // A step is 18 degrees, and the 4 extra carry the drag past the last step but short of
        // another. Nineteen steps span 346 degrees, from 175 to -171, still inside the half turn;
        // twenty would cross it.
        const float span = static_cast<float>(std::abs(steps) * 18 + 4);
        SceneObject& grip = find("Grip" + std::to_string(ring));
        if (steps > 0) drag(grip, 175, 175 - span);
        else drag(grip, -175, -175 + span);
    }
};

TEST_F(RingPuzzle, TheInstructionsHoldTheRingsUntilClosedAndClosingDealsThemAgain) {
    const std::vector<std::int32_t> dealt = rings();
    ASSERT_EQ(dealt.size(), 3u);
    for (std::int32_t p : dealt) {
        EXPECT_GE(p, 3);
        EXPECT_LE(p, 19);
    }
    drag(find("Grip1"), 0, -90);
    EXPECT_EQ(rings(), dealt) << "the instructions are still shown";
    EXPECT_TRUE(oneShots("ring_click").empty());

    // 100 lies outside the dealt range of 3 to 19, so finding values in that range afterwards
    // proves a new deal.
    rings() = {100, 100, 100};
    tap("Close");
    EXPECT_FALSE(shown("Instructions"));
    EXPECT_FALSE(puzzle->gamePause);
    for (std::int32_t p : rings()) {
        EXPECT_GE(p, 3) << "dealt again";
        EXPECT_LE(p, 19);
    }
}

TEST_F(RingPuzzle, ADragTurnsTheRingAndItsLinkedRingTheOtherWayThenTheLinedUpRingsHandOverTheView) {
    tap("Close");
    Instruktion::puzzlePaper = true;
    rings() = {5, 9, 12};

    // Ring 1 goes from 9 to 11, and its link with direction -1 takes ring 2 from 12 to 10. The
    // link does not work backwards: turning ring 2 later leaves ring 1 at 11.
    turn(1, 2);
    EXPECT_EQ(rings(), (std::vector<std::int32_t>{5, 11, 10}));
    const auto clicks = oneShots("ring_click");
    ASSERT_EQ(clicks.size(), 1u) << "the second step came before the click could repeat";
    EXPECT_EQ(clicks[0].source, "Puzzle");
    EXPECT_FLOAT_EQ(component<AudioSource>("Puzzle").pitch, 1.25f - 0.15f);

    turn(0, 6);
    EXPECT_EQ(rings(), (std::vector<std::int32_t>{11, 11, 10}));
    runFor(1);
    EXPECT_TRUE(oneShots("rings_done").empty()) << "one ring is still out of line";

    turn(2, -19); // nearly a whole turn back: one step short of it, so one forward
    ASSERT_EQ(rings(), (std::vector<std::int32_t>{11, 11, -9})) << "-9 stands where 11 does";
    const double lastClick = oneShots("ring_click").back().time;
    // The two checks, at about 0.6 s and 0.7 s after the last click, bracket the 0.65 s wait.
    runFor(lastClick + 0.6 - engine.time().time());
    EXPECT_TRUE(oneShots("rings_done").empty()) << "the win test waits 0.65 s after ring 2's click";
    EXPECT_TRUE(shown("CameraQuest"));
    runFor(0.1);
    ASSERT_EQ(oneShots("rings_done").size(), 1u);
    EXPECT_FLOAT_EQ(component<AudioSource>("Puzzle").pitch, 1);
    EXPECT_TRUE(shown("CameraComplete"));
    EXPECT_FALSE(shown("CameraQuest"));
    EXPECT_FALSE(shown("ButtonEndPuzzle"));
    EXPECT_FALSE(shown("PuzzlePaper")) << "the paper hint was used";

    runFor(2);
    // Ring 2 is held to the same angle although it stands at -9: -9 * 18 is -162 degrees, a full
    // turn away from 11 * 18 = 198.
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Quat::angle(find("Ring" + std::to_string(i)).transform().localRotation(), Quat::euler(-90, 0, 11 * 18)),
                  1.0f)
            << "ring " << i << " has glided to its step";
}

TEST_F(RingPuzzle, PositionsTwentyApartLineUpButOnlyAClickStartsTheWinTest) {
    tap("Close");
    // Twenty steps of 18 degrees make a full turn, so -1, 19 and 39 all stand where 19 does.
    rings() = {-1, 19, 39};
    runFor(2);
    EXPECT_TRUE(oneShots("rings_done").empty()) << "no ring clicked, so nothing is tested";
    EXPECT_FALSE(shown("CameraComplete"));
    // Called by hand on the same positions, the test passes at once, so the missing click was all
    // that held it back.
    puzzle->CheckWin();
    EXPECT_EQ(oneShots("rings_done").size(), 1u);
    EXPECT_TRUE(shown("PuzzlePaper")) << "the paper hint was never used";
}

// Each ring glides from where it stands toward its step by its own share a frame.
TEST(RingGlide, OuterRingsGlideMoreSlowlyAndASeventhStandsStill) {
    // Supplying TestBody lets the fixture be created by hand inside a plain TEST. Googletest does
    // not manage this object, so its TearDown is called explicitly at the end.
    struct Room : DiscPuzzleRoom {
        void TestBody() override {}
    } room;
    std::string rings;
    for (int i = 0; i < 7; ++i)
        rings += R"(, { "name": "Ring)" + std::to_string(i) + R"(", "position": [0, 0, 5] })";
    room.load(R"({ "name": "Puzzle", "components": [ { "type": "CirclePuzzle",
        "circleList": ["@Ring0", "@Ring1", "@Ring2", "@Ring3", "@Ring4", "@Ring5", "@Ring6"] },
        { "type": "GameSample", "circlePuzzle": "@Puzzle#CirclePuzzle" } ] })" + rings);
    const CirclePuzzle& puzzle = room.component<CirclePuzzle>("Puzzle");
    for (int i = 0; i < 7; ++i) {
        const Quat goal = Quat::euler(-90, 0, static_cast<float>(puzzle.circleRotation[i] * 18));
        // The share of the way covered in a frame falls by 0.025 per ring: 0.15 for ring 0, 0.075
        // for ring 3 and 0 for ring 6. The rings start unrotated, so this holds only while exactly
        // one frame has run.
        const Quat expected = Quat::nlerp(Quat{}, goal, 0.15f - 0.025f * static_cast<float>(i));
        EXPECT_LT(Quat::angle(room.find("Ring" + std::to_string(i)).transform().localRotation(), expected), 0.01f)
            << "ring " << i << " after its first frame";
    }
    EXPECT_LT(Quat::angle(room.find("Ring6").transform().localRotation(), Quat{}), 0.01f);
    room.TearDown();
}

TEST(RingContent, ALinkOfThreeNumbersIsAClearErrorNamingTheFileAndThePlace) {
    Engine engine;
    ContentFiles files(GLOAM_SOURCE_CONTENT_DIR);
    files.put("build.json", kBuildList);
    files.put("assets.json", kAssets);
    // The middle ring's link carries a third number, which fits neither of the two accepted forms.
    files.put("scenes/puzzle_room.json", puzzleRoom(threeRings("[[2, -1, 4]]")));
    ContentErrors errors;
    engine.setContent(Content::load(files, errors));
    // Has to exist before the scene is loaded, so that it catches the lines logged by the failing
    // load.
    LogLines log;
    EXPECT_FALSE(engine.scenes().loadSceneNow(1));
    EXPECT_NE(log.text.find("puzzle_room.json"), std::string::npos) << log.text;
    EXPECT_NE(log.text.find("linkTo: expected list of [ring index] or [ring index, dir]"), std::string::npos)
        << log.text;
}

} // namespace
} // namespace gloam::test::discs
