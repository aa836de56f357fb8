/*
 * Feeds argument lists to the command line parser and checks what comes back: either a command
 * with its options, or an exit code and a message to end with. Two tables hold most of the cases,
 * one of lines that give a command and one of lines that end at once, and a loop runs each row
 * under a trace that names its arguments. A last test looks at how a message is laid out, with the
 * mistake first and the fitting usage after it. No command is run here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "cli.h"

using namespace gloam::app;
using testing::HasSubstr;

namespace {

// Label for a failing row. The brackets keep empty arguments and spaces visible: {"run",
// "--seed="} gives "gloam [run] [--seed=]".
std::string joined(const std::vector<std::string>& args) {
    std::string out = "gloam";
    for (const auto& a : args)
        out += " [" + a + "]";
    return out;
}

// A line that has to parse, with a function that looks at the options it gave.
struct GoodLine {
    std::vector<std::string> args;
    std::function<void(const CommandOptions&)> check;
};

// Gets the options as the expected type. On another type it records a failure and returns default
// options, so the checks after it still run instead of std::get throwing. The fallback is static
// because a reference to it is returned.
template <class T> const T& as(const CommandOptions& o) {
    EXPECT_TRUE(std::holds_alternative<T>(o));
    static const T fallback{};
    return std::holds_alternative<T>(o) ? std::get<T>(o) : fallback;
}

TEST(CommandLine, GoodLinesGiveTheirCommandsOptions) {
    // The arguments leave out the program's name. A row that expects no value for an option guards
    // against a default being filled in where the command should see that nothing was given.
    const std::vector<GoodLine> lines = {
        {{"version"}, [](const CommandOptions& o) { as<VersionOptions>(o); }},
        {{"--version"}, [](const CommandOptions& o) { as<VersionOptions>(o); }},
        {{"play"},
         [](const CommandOptions& o) {
             EXPECT_FALSE(as<PlayOptions>(o).global.dataDir);
             EXPECT_FALSE(as<PlayOptions>(o).global.saveDir);
         }},
        // Global options before the command's name, after it, and in the --name=value form.
        {{"--data-dir", "/d", "play", "--save-dir=/s"},
         [](const CommandOptions& o) {
             // One global option stands before the command and one after it, and both end up in
             // the same place.
             EXPECT_EQ(as<PlayOptions>(o).global.dataDir, "/d");
             EXPECT_EQ(as<PlayOptions>(o).global.saveDir, "/s");
         }},
        {{"play", "--screenshot", "/tmp/shot.png", "--frames=30"},
         [](const CommandOptions& o) {
             EXPECT_EQ(as<PlayOptions>(o).screenshot, "/tmp/shot.png");
             EXPECT_EQ(as<PlayOptions>(o).frames, 30);
         }},
        {{"play", "--frames", "1"},
         [](const CommandOptions& o) {
             // The number of frames can be given without a screenshot.
             EXPECT_FALSE(as<PlayOptions>(o).screenshot);
             EXPECT_EQ(as<PlayOptions>(o).frames, 1);
         }},
        {{"run", "walk.txt", "--seed", "42", "--fps", "30", "--lang", "ru", "--quiet", "--save-dir",
          "/tmp/s"},
         [](const CommandOptions& o) {
             // The value 30 is exact as a float and can be compared directly; 29.97 in the next
             // row is not, so that one allows for rounding.
             const auto& r = as<RunOptions>(o);
             EXPECT_EQ(r.scenario, "walk.txt");
             EXPECT_EQ(r.seed, 42u);
             EXPECT_EQ(r.fps, 30.0f);
             EXPECT_EQ(r.language, "ru");
             EXPECT_TRUE(r.quiet);
             EXPECT_EQ(r.global.saveDir, "/tmp/s");
         }},
        {{"run", "--fps=29.97", "walk.txt"},
         [](const CommandOptions& o) {
             const auto& r = as<RunOptions>(o);
             EXPECT_FLOAT_EQ(*r.fps, 29.97f);
             EXPECT_FALSE(r.seed);
             EXPECT_FALSE(r.language);
             EXPECT_FALSE(r.quiet);
         }},
        {{"run", "walk.txt", "--seed", "18446744073709551615"},
         [](const CommandOptions& o) { EXPECT_EQ(as<RunOptions>(o).seed, 18446744073709551615u); }},
        // After "--" a name that looks like an option is the scenario.
        {{"run", "--", "-odd.txt"},
         [](const CommandOptions& o) { EXPECT_EQ(as<RunOptions>(o).scenario, "-odd.txt"); }},
        {{"check", "--data-dir", "content"},
         [](const CommandOptions& o) { EXPECT_EQ(as<CheckOptions>(o).global.dataDir, "content"); }},
        {{"save", "show"},
         [](const CommandOptions& o) {
             EXPECT_EQ(as<SaveOptions>(o).action, SaveOptions::Action::Show);
             EXPECT_FALSE(as<SaveOptions>(o).yes);
         }},
        {{"save", "--yes", "clear"},
         [](const CommandOptions& o) {
             // The flag stands before the action here: options and plain arguments may be mixed in
             // either order.
             EXPECT_EQ(as<SaveOptions>(o).action, SaveOptions::Action::Clear);
             EXPECT_TRUE(as<SaveOptions>(o).yes);
         }},
        {{"bench"},
         [](const CommandOptions& o) {
             // Defaults of a bare "bench". Unlike the options of "run", the workload and the steps
             // have values even when not given.
             EXPECT_EQ(as<BenchOptions>(o).workload, "all");
             EXPECT_EQ(as<BenchOptions>(o).steps, 3000);
             EXPECT_FALSE(as<BenchOptions>(o).jsonFile);
         }},
        {{"bench", "B", "--steps", "10", "--json", "out.json"},
         [](const CommandOptions& o) {
             EXPECT_EQ(as<BenchOptions>(o).workload, "B");
             EXPECT_EQ(as<BenchOptions>(o).steps, 10);
             EXPECT_EQ(as<BenchOptions>(o).jsonFile, "out.json");
         }},
        {{"bench", "A+nav"},
         [](const CommandOptions& o) { EXPECT_EQ(as<BenchOptions>(o).workload, "A+nav"); }},
    };
    // One loop serves all rows, so the trace is what tells which line failed.
    for (const GoodLine& line : lines) {
        SCOPED_TRACE(joined(line.args));
        const ParsedCommandLine parsed = parseCommandLine(line.args);
        // Has to be an assertion that stops the test: the check below dereferences the command,
        // which is empty when parsing failed.
        ASSERT_TRUE(parsed.command) << parsed.message;
        EXPECT_EQ(parsed.exitCode, 0);
        line.check(*parsed.command);
    }
}

// A line that gives no command. The fragment need only occur somewhere in the message, so rows can
// leave out the usage text that follows.
struct EndingLine {
    std::vector<std::string> args;
    int exitCode;
    std::string fragment;
};

TEST(CommandLine, HelpAndMistakesEndAtOnceWithTheirMessage) {
    // Mistakes exit with 2, help with 0. Some rows sit on a limit: the seed 18446744073709551616
    // is one more than 64 unsigned bits hold, while the table above accepts the number just below
    // it. "nan" is refused as no number, but "inf" is read as one and fails the range. In "--fps
    // --quiet" the second option is not taken as the value; the newline in that fragment proves
    // the message ends there, without a "got" part.
    const std::vector<EndingLine> lines = {
        // Help, to stdout, exit 0; asking for help wins over any mistake beside it.
        {{"--help"}, 0, "usage: gloam [--data-dir DIR]"},
        {{"-h"}, 0, "bench [WORKLOAD]"},
        {{"help"}, 0, "save show|clear"},
        {{"help", "run"}, 0, "usage: gloam run SCENARIO"},
        {{"run", "--help"}, 0, "--fps F"},
        {{"bench", "-h"}, 0, "--steps N"},
        {{"run", "--fps", "x", "--help"}, 0, "usage: gloam run SCENARIO"},

        {{}, 2, "gloam: missing command"},
        {{"fly"}, 2, "gloam: unknown command 'fly'"},
        {{"--frobnicate", "play"}, 2, "gloam: unknown option '--frobnicate'"},
        {{"--data-dir"}, 2, "gloam: --data-dir needs a directory"},
        {{"help", "fly"}, 2, "gloam help: no such command 'fly'"},
        {{"help", "run", "save"}, 2, "gloam help: unexpected argument 'save'"},
        {{"play", "--fast"}, 2, "gloam play: unknown option '--fast'"},
        {{"play", "extra"}, 2, "gloam play: unexpected argument 'extra'"},
        {{"play", "--screenshot", "shot.ppm"}, 2,
         "gloam play: --screenshot needs a file name ending in .png, got 'shot.ppm'"},
        {{"play", "--screenshot"}, 2, "gloam play: --screenshot needs a PNG file name"},
        {{"play", "--frames", "0"}, 2, "gloam play: --frames needs a whole number from 1 to 1000000, got '0'"},
        {{"play", "--frames", "many"}, 2, "gloam play: --frames needs a whole number, got 'many'"},
        {{"play", "--help"}, 0, "--screenshot FILE"},
        {{"version", "--json=x"}, 2, "gloam version: unknown option '--json'"},
        {{"check", "-v"}, 2, "gloam check: unknown option '-v'"},

        {{"run"}, 2, "gloam run: missing SCENARIO"},
        {{"run", "a.txt", "b.txt"}, 2, "gloam run: unexpected argument 'b.txt'"},
        {{"run", "a.txt", "--fps", "x"}, 2, "gloam run: --fps needs a number, got 'x'"},
        {{"run", "a.txt", "--fps", "30fps"}, 2, "gloam run: --fps needs a number, got '30fps'"},
        {{"run", "a.txt", "--fps", "nan"}, 2, "gloam run: --fps needs a number, got 'nan'"},
        {{"run", "a.txt", "--fps", "0"}, 2, "gloam run: --fps needs a number from 1 to 1000, got '0'"},
        {{"run", "a.txt", "--fps", "inf"}, 2, "gloam run: --fps needs a number from 1 to 1000, got 'inf'"},
        {{"run", "a.txt", "--fps"}, 2, "gloam run: --fps needs a number"},
        {{"run", "a.txt", "--fps", "--quiet"}, 2, "gloam run: --fps needs a number\n"},
        {{"run", "a.txt", "--seed", "-1"},
         2,
         "gloam run: --seed needs a whole number of 0 or more, got '-1'"},
        {{"run", "a.txt", "--seed", "1.5"}, 2, "gloam run: --seed needs a whole number, got '1.5'"},
        {{"run", "a.txt", "--seed", "18446744073709551616"},
         2,
         "gloam run: --seed needs a whole number up to"},
        {{"run", "a.txt", "--seed="}, 2, "gloam run: --seed needs a whole number, got ''"},
        {{"run", "a.txt", "--lang="}, 2, "gloam run: --lang needs a language code, got ''"},
        {{"run", "a.txt", "--quiet=yes"}, 2, "gloam run: --quiet takes no value"},
        {{"run", "a.txt", "--yes"}, 2, "gloam run: unknown option '--yes'"},

        {{"save"}, 2, "gloam save: missing what to do: show or clear"},
        {{"save", "wipe"}, 2, "gloam save: unknown action 'wipe' (expected show or clear)"},
        {{"save", "show", "--yes"}, 2, "gloam save: --yes goes with 'clear' only"},
        {{"save", "show", "clear"}, 2, "gloam save: unexpected argument 'clear'"},

        {{"bench", "E"}, 2, "gloam bench: unknown workload 'E' (expected one of A, A+nav, B"},
        {{"bench", "b"}, 2, "gloam bench: unknown workload 'b'"},
        {{"bench", "B", "C"}, 2, "gloam bench: unexpected argument 'C'"},
        {{"bench", "--steps", "0"},
         2,
         "gloam bench: --steps needs a whole number from 1 to 1000000, got '0'"},
        {{"bench", "--steps", "ten"}, 2, "gloam bench: --steps needs a whole number, got 'ten'"},
        {{"bench", "--steps", "99999999999"},
         2,
         "gloam bench: --steps needs a whole number from 1 to 1000000"},
        {{"bench", "--json"}, 2, "gloam bench: --json needs a file name"},
        {{"--save-dir", "s", "bench", "--data-dir"}, 2, "gloam bench: --data-dir needs a directory"},
    };
    for (const EndingLine& line : lines) {
        SCOPED_TRACE(joined(line.args));
        const ParsedCommandLine parsed = parseCommandLine(line.args);
        // With no command set, the caller has just the exit code and the message to act on.
        EXPECT_FALSE(parsed.command);
        EXPECT_EQ(parsed.exitCode, line.exitCode);
        EXPECT_THAT(parsed.message, HasSubstr(line.fragment));
    }
}

// The usage shown depends on how far the line was understood: a mistake inside "run" brings the
// usage of "run", an unknown command the general one.
TEST(CommandLine, AMistakeIsFollowedByTheUsageOfWhatWasMistyped) {
    // The start is compared exactly, which also fixes the blank line between the mistake and the
    // usage.
    const ParsedCommandLine inRun = parseCommandLine({"run", "a.txt", "--fps", "x"});
    EXPECT_THAT(inRun.message,
                testing::StartsWith("gloam run: --fps needs a number, got 'x'\n\nusage: gloam run SCENARIO"));
    // The global options are listed in a command's own usage too, since they may follow its name.
    EXPECT_THAT(inRun.message, HasSubstr("--data-dir DIR"));

    const ParsedCommandLine unknown = parseCommandLine({"fly"});
    EXPECT_THAT(unknown.message, HasSubstr("usage: gloam [--data-dir DIR] [--save-dir DIR] <command>"));
    // The general usage has to name each of these commands, so that someone who mistyped one can
    // find it.
    for (const char* command :
         {"play", "run SCENARIO", "check", "save show|clear", "bench [WORKLOAD]", "version"})
        EXPECT_THAT(unknown.message, HasSubstr(command));
}

} // namespace
