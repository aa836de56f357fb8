/*
 * Turns the argument list into the options of one subcommand and runs its handler.
 * parseCommandLine reads global options up to the first positional word, looks that word up in a
 * constant table and gives the remaining arguments to the entry's parser. Parsers report mistakes
 * by throwing UsageError, which parseCommandLine turns into a message and exit code 2. runCli then
 * either prints that message or passes the options to runCommand, which finds the handler in the
 * same table by the variant's index.
 */
#include "cli.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <span>
#include <string_view>
#include <type_traits>

#include "bench/workloads.h"
#include "cli_args.h"
#include "platform/core/log.h"

namespace gloam::app {

namespace {

// ---- what each subcommand accepts ----

// The options every subcommand takes, before or after its name. True when the current one was.
bool readGlobal(ArgReader& in, GlobalOptions& global) {
    // Reading the value may move the reader onto the next argument, so after true the caller must
    // go on with next() and not look at the current argument again. A repeated option overwrites
    // the earlier value.
    if (in.is("--data-dir"))
        global.dataDir = in.text("a directory");
    else if (in.is("--save-dir"))
        global.saveDir = in.text("a directory");
    else
        return false;
    return true;
}

// For subcommands that take nothing but the global options.
template <class Options> CommandOptions parseBare(ArgReader& in, const GlobalOptions& global) {
    Options options{};
    // Starts from the globals read before the command's name, so one given after the name replaces
    // just its own field.
    GlobalOptions g = global;
    while (in.next())
        if (!readGlobal(in, g)) in.unexpected();
    // An options type without a `global` member still accepts the global options, but their values
    // are dropped.
    if constexpr (requires { options.global; }) options.global = g;
    return options;
}

CommandOptions parsePlay(ArgReader& in, const GlobalOptions& global) {
    PlayOptions o;
    o.global = global;
    while (in.next()) {
        // Must come first in the loop: once a global option has been read, the reader may stand on
        // its value, which the tests below would take for an argument of its own.
        if (readGlobal(in, o.global)) continue;
        if (in.is("--screenshot")) {
            o.screenshot = in.text("a PNG file name");
            // A size of 4 means the text is just ".png", an ending without a name.
            if (!o.screenshot->ends_with(".png") || o.screenshot->size() == 4)
                in.fail(cat("--screenshot needs a file name ending in .png, got '", *o.screenshot, "'"));
        } else if (in.is("--frames"))
            o.frames = in.integer(1, 1'000'000);
        else if (in.is("--scene"))
            o.scene = in.text("a scene name");
        else
            in.unexpected();
    }
    return o;
}

CommandOptions parseRun(ArgReader& in, const GlobalOptions& global) {
    RunOptions o;
    o.global = global;
    while (in.next()) {
        if (readGlobal(in, o.global)) continue;
        if (in.is("--seed"))
            o.seed = in.unsignedInteger();
        else if (in.is("--fps"))
            o.fps = in.number(1, 1000);
        else if (in.is("--lang"))
            o.language = in.text("a language code");
        else if (in.is("--quiet")) {
            // Checks that no value is attached, so "--quiet=yes" throws before the field is set.
            in.flag();
            o.quiet = true;
        } else if (!in.isOption() && o.scenario.empty())
            o.scenario = in.current();
        else
            in.unexpected();
    }
    // Can be judged only after the loop, as the scenario may follow the options. An empty argument
    // counts as missing too.
    if (o.scenario.empty()) in.fail("missing SCENARIO (a scenario file to run)");
    return o;
}

CommandOptions parseSave(ArgReader& in, const GlobalOptions& global) {
    SaveOptions o;
    o.global = global;
    // Optional, so that "no action given" differs from every action; a second positional argument
    // then ends up in unexpected().
    std::optional<SaveOptions::Action> action;
    while (in.next()) {
        if (readGlobal(in, o.global)) continue;
        if (in.is("--yes")) {
            in.flag();
            o.yes = true;
        } else if (!in.isOption() && !action) {
            if (in.current() == "show")
                action = SaveOptions::Action::Show;
            else if (in.current() == "clear")
                action = SaveOptions::Action::Clear;
            else
                in.fail(cat("unknown action '", in.current(), "' (expected show or clear)"));
        } else
            in.unexpected();
    }
    if (!action) in.fail("missing what to do: show or clear");
    o.action = *action;
    // Waits until all arguments are read because --yes may come before the action: "save --yes
    // clear" passes and "save --yes show" fails here.
    if (o.yes && o.action != SaveOptions::Action::Clear) in.fail("--yes goes with 'clear' only");
    return o;
}

// Builds the list for the error message from the table, so a new workload appears in it without a
// change here. "all" is added by hand because it is not in the table.
std::string workloadList() {
    std::string out;
    for (const bench::Workload& w : bench::workloads())
        out += cat(w.name, ", ");
    return out + "all";
}

CommandOptions parseBench(ArgReader& in, const GlobalOptions& global) {
    BenchOptions o;
    o.global = global;
    // The workload has a default when none is named, so its value cannot tell whether a name was
    // given.
    bool named = false;
    while (in.next()) {
        if (readGlobal(in, o.global)) continue;
        if (in.is("--steps"))
            o.steps = in.integer(1, 1'000'000);
        else if (in.is("--json"))
            o.jsonFile = in.text("a file name");
        else if (!in.isOption() && !named) {
            // A workload that has no function yet passes here, since its name is in the table;
            // runBench deals with it.
            if (in.current() != "all" && !bench::findWorkload(in.current()))
                in.fail(cat("unknown workload '", in.current(), "' (expected one of ", workloadList(), ")"));
            o.workload = in.current();
            named = true;
        } else
            in.unexpected();
    }
    return o;
}

// ---- the table ----

struct Subcommand {
    std::string_view name;
    std::string_view synopsis; // as the overview lists it
    std::string_view summary;
    std::string_view details; // the command's own options, for its --help
    std::size_t options;      // which alternative of CommandOptions `parse` yields
    CommandOptions (*parse)(ArgReader&, const GlobalOptions&);
    // Expects the variant to hold the alternative that `options` names; std::get throws
    // std::bad_variant_access otherwise.
    int (*run)(const CommandOptions&);
};

// Walks the variant's alternatives at compile time until the type matches: SaveOptions fails at 0,
// 1 and 2 and gives 3. A type that is not in CommandOptions does not compile, so a table entry
// cannot name a stray one.
template <class Options, std::size_t I = 0> constexpr std::size_t indexOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, CommandOptions>, Options>)
        return I;
    else
        return indexOf<Options, I + 1>();
}

// Gives handlers with different parameter types one common signature, so that the table can store
// them as plain function pointers.
template <class Options, int (*Handler)(const Options&)> int dispatch(const CommandOptions& o) {
    return Handler(std::get<Options>(o));
}

// The order here is the order of the printed command list. Within an entry, indexOf, the parser
// and dispatch must name the same options type, or runCommand would pick an entry whose handler
// cannot unpack the variant. Ranges and defaults in the help are plain text: changing the 1 to
// 1000 of --fps in parseRun, for instance, calls for the same change here.
constexpr std::array kSubcommands{
    Subcommand{"play", "play", "play the game, in a window when there is a display, else headless",
               "Plays from the main menu to the end of the drive. Without a display it plays the\n"
               "scripted full game headlessly and prints the transcript.\n"
               "\n"
               "In the window: W A S D move, hold the right mouse button to look, Shift sprints,\n"
               "E acts, 1-4 pick a slot, Esc pauses, Backspace goes back; the left button presses\n"
               "what is on the screen; on the night road A and D tilt the phone to steer.\n"
               "\n"
               "  --frames N         close the window after N frames\n"
               "  --scene NAME       open the scene NAME (menu, proving_ground, ...) in the window\n"
               "  --screenshot FILE  write the last frame's picture to FILE (a .png) and close, after\n"
               "                     60 frames unless --frames is given; each frame is then 1/60 s\n",
               indexOf<PlayOptions>(), parsePlay, dispatch<PlayOptions, runPlay>},
    Subcommand{"run", "run SCENARIO", "run a scenario headlessly and print the transcript",
               "Loads scenes, drives input from SCENARIO (a file, or a name under the content's\n"
               "scenarios/) and prints what the player sees and hears. Exits 1 when a line fails.\n"
               "Saves go to a fresh store that is thrown away, unless --save-dir names one.\n"
               "\n"
               "  --seed N     seed for the game's random numbers (a whole number; default 1)\n"
               "  --fps F      frames per second of the simulated clock (1 to 1000; default 60)\n"
               "  --lang L     language of the texts\n"
               "  --quiet      print only what went wrong and the verdict\n",
               indexOf<RunOptions>(), parseRun, dispatch<RunOptions, runScenario>},
    Subcommand{"check", "check", "validate all content and report every problem",
               "Checks every scene file, prefab, reference, component type, field, localisation term,\n"
               "clip and controller. Each problem names its file, its place and what was expected.\n",
               indexOf<CheckOptions>(), parseBare<CheckOptions>, dispatch<CheckOptions, runCheck>},
    Subcommand{"save", "save show|clear", "show or clear the saved progress",
               "  show         print what the save store holds\n"
               "  clear        forget all saved progress (asks first)\n"
               "  --yes        clear without asking\n",
               indexOf<SaveOptions>(), parseSave, dispatch<SaveOptions, runSave>},
    Subcommand{"bench", "bench [WORKLOAD]", "measure the engine's performance figures",
               "Runs one workload, or all (the default): 200 warm-up steps, then the measured ones,\n"
               "each a frame with one physics step of 0.02 s.\n"
               "\n"
               "  WORKLOAD     A, A+nav, B, seq, C, D, levels or all\n"
               "  --steps N    measured steps (default 3000)\n"
               "  --json FILE  also write the figures to FILE as JSON\n",
               indexOf<BenchOptions>(), parseBench, dispatch<BenchOptions, runBench>},
    Subcommand{"version", "version", "print the version", "", indexOf<VersionOptions>(),
               parseBare<VersionOptions>, dispatch<VersionOptions, runVersion>},
};

constexpr std::string_view kGlobalOptions = "  --data-dir DIR   where the game's content is\n"
                                            "  --save-dir DIR   where the save store is\n";

// Exact match, null when there is none. "help" has no entry, so parseCommandLine handles it before
// calling this.
const Subcommand* findSubcommand(std::string_view name) {
    for (const Subcommand& s : kSubcommands)
        if (s.name == name) return &s;
    return nullptr;
}

std::string overview() {
    std::string out = "usage: gloam [--data-dir DIR] [--save-dir DIR] <command> [options]\n\ncommands:\n";
    auto line = [&](std::string_view synopsis, std::string_view summary) {
        std::string padded(synopsis);
        // Pads to a column of 18, and would cut anything longer: "run SCENARIO" has 12 characters
        // and gets 6 spaces. A longer synopsis needs a wider column.
        padded.resize(18, ' ');
        out += cat("  ", padded, summary, "\n");
    };
    for (const Subcommand& s : kSubcommands)
        line(s.synopsis, s.summary);
    line("help [COMMAND]", "print this, or what a command takes");
    return out + cat("\noptions of every command:\n", kGlobalOptions,
                     "\n'gloam <command> --help' tells what a command takes.\n");
}

std::string usage(const Subcommand& s) {
    std::string summary(s.summary);
    // Summaries start in lower case for the command list and become a sentence here. The cast to
    // unsigned char matters because std::toupper is undefined for negative values other than EOF.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    std::string out = cat("usage: gloam ", s.synopsis, " [options]\n\n", summary, ".\n");
    // "version" has no details; skipping them avoids a stray blank line.
    if (!s.details.empty()) out += cat("\n", s.details);
    return out + cat("\noptions of every command:\n", kGlobalOptions);
}

// The empty command is what tells runCli to print the message and stop.
ParsedCommandLine exitWith(int code, std::string message) {
    return {std::nullopt, code, std::move(message)};
}

bool isHelp(std::string_view a) {
    return a == "--help" || a == "-h";
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    const std::span<const std::string> all(args);
    GlobalOptions global;
    // The size of the list stands for "no command found" and stays if the loop below ends without
    // meeting a positional word.
    std::size_t commandAt = args.size();
    try {
        // Global options may come before the command's name too.
        ArgReader head("gloam", all);
        // Stops at the command's name and leaves the rest to a second reader. In "gloam --save-dir
        // d run x" the option takes "d" as its value, so the first positional word is "run", at
        // position 2.
        while (head.next()) {
            if (!head.isOption()) {
                commandAt = head.position();
                break;
            }
            if (isHelp(head.current())) return exitWith(0, overview());
            // Gives the same options type as the "version" command, and the rest of the line is
            // not read.
            if (head.is("--version")) return {VersionOptions{}, 0, {}};
            if (!readGlobal(head, global)) head.unexpected();
        }
    } catch (const UsageError& e) {
        // No command is known at this point, so the message comes with the general overview;
        // mistakes after the name get that command's usage instead.
        return exitWith(2, cat(e.what(), "\n\n", overview()));
    }
    if (commandAt >= args.size()) return exitWith(2, cat("gloam: missing command\n\n", overview()));

    const std::string& name = args[commandAt];
    // commandAt is below the size here, so the start is at most one past the last argument and the
    // span is then empty.
    const auto rest = all.subspan(commandAt + 1);
    if (name == "help") {
        if (rest.empty()) return exitWith(0, overview());
        if (rest.size() > 1)
            return exitWith(2, cat("gloam help: unexpected argument '", rest[1], "'\n\n", overview()));
        const Subcommand* s = findSubcommand(rest[0]);
        if (!s) return exitWith(2, cat("gloam help: no such command '", rest[0], "'\n\n", overview()));
        return exitWith(0, usage(*s));
    }
    const Subcommand* s = findSubcommand(name);
    if (!s) return exitWith(2, cat("gloam: unknown command '", name, "'\n\n", overview()));
    // Looks for help before any parsing, so "gloam run --help" works although the scenario is
    // missing. After "--" the same word is an ordinary argument, hence the break.
    for (const std::string& a : rest) {
        if (a == "--") break;
        if (isHelp(a)) return exitWith(0, usage(*s));
    }
    // Begins with fresh state: a "--" before the command's name does not make the arguments after
    // it positional.
    ArgReader in(cat("gloam ", s->name), rest);
    try {
        return {s->parse(in, global), 0, {}};
    } catch (const UsageError& e) {
        return exitWith(2, cat(e.what(), "\n\n", usage(*s)));
    }
}

// Relies on each alternative of CommandOptions having its own entry, since the first one with a
// matching index is run.
int runCommand(const CommandOptions& command) {
    for (const Subcommand& s : kSubcommands)
        if (s.options == command.index()) return s.run(command);
    return 2; // every alternative has its entry in the table
}

int runCli(int argc, char** argv) {
    // argc can be 0, with no program name to skip; adding 1 would then put the start past the end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.command) {
        // fputs and not printf, because the message may quote what the user typed, percent signs
        // included.
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return runCommand(*parsed.command);
}

} // namespace gloam::app
