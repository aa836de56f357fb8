// `gloam run` and `gloam play` as a person at a terminal meets them: the verdict line, the
// messages for a bad file or a failing line, where the run's saves go, and `gloam check`
// reading the scenarios too.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/check.h"
#include "commands/commands.h"
#include "platform/content/content_files.h"
#include "platform/storage/storage_fixture.h"
#include "runner/run_command.h"

namespace gloam::app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// What one run left behind: its exit code and the text of both streams.
struct Output {
    int code = 0;
    std::string out, err;
};

// The command writes to the streams it is given, so these tests need no capture of the process's
// own stdout and stderr.
Output runIt(RunOptions options) {
    std::ostringstream out, err;
    Output o;
    o.code = runScenarioCommand(options, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// Uses the repository's content. The seed, the language and the save folder stay unset unless a
// test sets them.
RunOptions optionsFor(std::string scenario, bool quiet = false) {
    RunOptions o;
    o.global.dataDir = GLOAM_SOURCE_CONTENT_DIR;
    o.scenario = std::move(scenario);
    o.quiet = quiet;
    return o;
}

// Creates the folders on the way and replaces an existing file. The temporary stream is closed on
// return, so a command can read the file straight away.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content directory of one scene, for the commands that need their own.
void writeContent(const std::filesystem::path& dir) {
    // The least these tests need: no assets, no terms, and one scene in the build list, which
    // therefore has index 0.
    write(dir / "assets.json", "{}");
    write(dir / "build.json", R"({"scenes": ["room"]})");
    write(dir / "localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    write(dir / "scenes/room.json", R"({"objects": [{"name": "Chair"}]})");
}

TEST(RunCommand, TheSmokeScenarioPassesWithItsTranscriptAndTheFigures) {
    // The bare name "smoke" is enough: it is found as scenarios/smoke.txt in the content
    // directory, and the verdict names it that way.
    const Output o = runIt(optionsFor("smoke"));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("[   0.00 s] smoke_room  scene loaded\n"));
    EXPECT_THAT(o.out, HasSubstr("smoke_room  text: The lamp is on.\n"));
    EXPECT_THAT(o.out, HasSubstr("smoke_room  panel: Canvas/Hint\n"));
    EXPECT_THAT(o.out, HasSubstr("gloam run: scenarios/smoke.txt: passed ("));
    EXPECT_THAT(o.out, HasSubstr(" s game time, "));
    // The escape is the multiplication sign. The figure before it varies from run to run and is
    // left out of the comparison.
    EXPECT_THAT(o.out, HasSubstr("\u00d7 real time)\n"));
}

// Everything above the verdict line, which also tells the wall time.
std::string transcriptOf(const Output& o) {
    // Cuts at the last "gloam run: ", where the verdict starts. If there is none, rfind gives npos
    // and the whole output is kept.
    return o.out.substr(0, o.out.rfind("gloam run: "));
}

TEST(RunCommand, TheProvingGroundPlaysTheSameTwiceForTheSameSeed) {
    for (const char* name : {"proving_ground_checkpoint", "proving_ground_death"}) {
        SCOPED_TRACE(name);
        RunOptions options = optionsFor(name);
        // The seed is fixed so that both runs draw the same random numbers. Their transcripts have
        // to match to the letter, while the verdict lines may differ in wall time.
        options.seed = 4;
        const Output first = runIt(options);
        // Stops at a failed first run, since two runs failing alike would also give equal
        // transcripts.
        ASSERT_EQ(first.code, 0) << first.out << first.err;
        EXPECT_THAT(first.out, HasSubstr("proving_ground  item taken: "));
        EXPECT_EQ(transcriptOf(runIt(options)), transcriptOf(first));
    }
}

TEST(RunCommand, QuietPrintsOnlyTheVerdict) {
    const Output o = runIt(optionsFor("smoke", true));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, StartsWith("gloam run: scenarios/smoke.txt: passed ("));
    // A single newline means that the verdict is all there is, with no transcript line before or
    // after it.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    EXPECT_EQ(o.err, "");
}

TEST(RunCommand, AFailingLineIsPrintedAndTheExitCodeIsOne) {
    gloam::testing::ScratchDir dir;
    write(dir / "late.txt", "load smoke_room\n\nexpect text \"The lamp is on.\"\nwait 1\n");
    const std::string file = (dir / "late.txt").string();
    const Output o = runIt(optionsFor(file, true));
    EXPECT_EQ(o.code, 1);
    // The whole of stderr is compared: file, line, the failing action as written, and the texts
    // that were on the screen instead.
    EXPECT_EQ(o.err, cat(file, ":3: expect text \"The lamp is on.\": no text on the screen shows it; shown: "
                               "\"The smoke room\", \"The lamp is off.\", \"Lamp\"\n"));
    EXPECT_THAT(o.out, StartsWith(cat("gloam run: ", file, ": failed at line 3 (")));
}

TEST(RunCommand, ABadScenarioIsRefusedWithEveryBadLineAndNothingRuns) {
    gloam::testing::ScratchDir dir;
    write(dir / "bad.txt", "load smoke_room\njump\nwait soon\n");
    const std::string file = (dir / "bad.txt").string();
    const Output o = runIt(optionsFor(file));
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, cat(file, ":2: unknown action 'jump'\n", file,
                         ":3: wait: <seconds> should be a number, got 'soon' (wait <seconds>)\n",
                         "gloam run: ", file, ": 2 problems; nothing was run\n"));
    // No transcript and no verdict: the refusal goes to stderr alone.
    EXPECT_EQ(o.out, "");
}

TEST(RunCommand, AMissingScenarioOrLanguageIsSaidPlainly) {
    // A scenario is looked for as the path given and then under scenarios/ in the content, and the
    // message names both places.
    const Output missing = runIt(optionsFor("nowhere.txt"));
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err,
                HasSubstr("gloam run: nowhere.txt: no such scenario (nor scenarios/nowhere.txt in "));

    RunOptions klingon = optionsFor("smoke");
    // A language missing from the texts ends the run with an error that lists the ones there are,
    // instead of falling back to another.
    klingon.language = "tlh";
    const Output lang = runIt(klingon);
    EXPECT_EQ(lang.code, 1);
    EXPECT_EQ(lang.err, "gloam run: --lang tlh: the texts have no such language (they have en, ru)\n");

    RunOptions russian = optionsFor("smoke", true);
    russian.language = "ru";
    EXPECT_EQ(runIt(russian).code, 0);
}

TEST(RunCommand, SavesGoToTheGivenFolderOrNowhereNeverToThePlayersStore) {
    gloam::testing::ScratchDir dir;
    writeContent(dir / "content");
    write(dir / "content/scenarios/sit.txt", "load room\nwait 0.1\n");
    const char* previous = std::getenv("GLOAM_SAVE_DIR");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned. The
    // pointer itself is used later just to tell whether the variable was set.
    const std::string kept = previous ? previous : "";
    // Points the player's store at a folder that does not exist yet, so that a save written there
    // would show as the folder appearing.
    setenv("GLOAM_SAVE_DIR", (dir / "player").c_str(), 1);

    RunOptions options;
    options.global.dataDir = (dir / "content").string();
    options.scenario = "sit";
    options.quiet = true;
    EXPECT_EQ(runIt(options).code, 0);
    // Without a save folder in the options, the run leaves nothing in the player's store.
    EXPECT_FALSE(std::filesystem::exists(dir / "player")); // the player's progress is not touched

    options.global.saveDir = (dir / "run").string();
    EXPECT_EQ(runIt(options).code, 0);
    // With a folder given, the store is created there, which also shows that this scenario does
    // lead to a save file.
    EXPECT_TRUE(std::filesystem::exists(dir / "run/save.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "player"));

    // Puts the environment back for later tests in the same process. A variable that was unset is
    // removed again, as an empty one is not the same.
    if (previous)
        setenv("GLOAM_SAVE_DIR", kept.c_str(), 1);
    else
        unsetenv("GLOAM_SAVE_DIR");
}

TEST(PlayCommand, WithoutADisplayItSaysSoAndPlaysTheScriptedFullGame) {
    gloam::testing::ScratchDir dir;
    writeContent(dir / "content");
    std::string display[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        // The value is copied before the variable is removed. Both have to go, as either one could
        // make the command believe there is a display.
        if (const char* v = std::getenv(names[i])) display[i] = v;
        unsetenv(names[i]);
    }
    PlayOptions options;
    options.global.dataDir = (dir / "content").string();

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The content has no scenarios yet, so there is nothing to play in place of the window and the
    // command fails.
    EXPECT_EQ(runPlay(options), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, StartsWith("gloam play: no display (DISPLAY and WAYLAND_DISPLAY are unset); playing the "
                                "scripted full game headlessly\n"));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("gloam play: the scripted full game is not available yet (neither "
                          "scenarios/full_game.txt nor scenarios/level1_forest.txt in "));

    // Until the full game is scripted, its first chapter stands in for it.
    write(dir / "content/scenarios/level1_forest.txt", "load room\nexpect scene room\n");
    ::testing::internal::CaptureStdout();
    // The same options now succeed, because the files are looked for again on each call.
    EXPECT_EQ(runPlay(options), 0);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("gloam play: the scripted full game is not available yet (no "
                               "scenarios/full_game.txt); playing scenarios/level1_forest.txt "
                               "instead\n"));
    EXPECT_THAT(out, HasSubstr("level1_forest.txt: passed ("));

    // level1_forest.txt is still there, so this also shows that the full game is preferred to it.
    // "load 0" picks the scene by its place in the build list, and the transcript then gives the
    // index.
    write(dir / "content/scenarios/full_game.txt", "load 0\nwait 0.5\nexpect scene room\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runPlay(options), 0);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, StartsWith("gloam play: no display"));
    EXPECT_THAT(out, HasSubstr("room  scene loaded (index 0)\n"));
    EXPECT_THAT(out, HasSubstr("full_game.txt: passed ("));

    // Sets back the variables that had a value; one that was unset or empty stays unset.
    for (int i = 0; i < 2; ++i)
        if (!display[i].empty()) setenv(names[i], display[i].c_str(), 1);
}

// The scenarios are parsed but not run: this content has no scene they could be played in.
TEST(CheckCommand, ReadsTheScenariosAndNamesTheirBadLines) {
    ContentFiles files;
    files.put("assets.json", "{}");
    files.put("build.json", R"({"scenes": []})");
    files.put("localization/strings.json", R"({"languages": ["en"], "terms": {}})");
    files.put("scenarios/walk.txt", "wait 1\njump\n");
    files.put("scenarios/fine.txt", "wait 1\n");
    std::ostringstream out;
    EXPECT_EQ(checkContentFiles(files, out), 1);
    // The whole output is compared, so the good scenario must not be mentioned. It still counts in
    // the total of 2, while the number of files covers those with problems.
    EXPECT_EQ(out.str(), "scenarios/walk.txt:2: unknown action 'jump'\n"
                         "gloam check: 1 problem in 1 file (0 scenes, 0 prefabs, 2 scenarios)\n");
}

} // namespace
} // namespace gloam::app
