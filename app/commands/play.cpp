/*
 * Opens the windowed game when the front end is built in and a display is available, and otherwise
 * plays a scripted scenario through the scenario runner. runPlay decides in order: window,
 * window-only options, content directory, script. It returns 2 for options it can't honour without
 * a window and 1 for missing content; otherwise the exit code is that of the runner that took
 * over.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "commands/commands.h"
#include "platform/content/content_dir.h"
#include "runner/run_command.h"

#if GLOAM_HAVE_FRONTEND
#include "frontend/play_windowed.h"
#endif

namespace gloam::app {

namespace {
constexpr const char* kFullGame = "scenarios/full_game.txt";
// Until the whole game is scripted, its first chapter is what a headless player watches.
constexpr const char* kStandInGame = "scenarios/level1_forest.txt";

// A variable that is set but empty counts as unset. The result only picks the wording of a
// message.
bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}
} // namespace

int runPlay(const PlayOptions& options) {
#if GLOAM_HAVE_FRONTEND
    if (displayAvailable()) return runPlayWindowed(options);
#endif
    // Refused before any content is looked for, so these options are not silently dropped by
    // headless play.
    if (options.screenshot || options.frames || options.scene) {
        std::cerr << "gloam play: --screenshot, --frames and --scene need a window (no display, or built without the "
                     "window front end)\n";
        return 2;
    }
    std::cout << (haveDisplay() ? "gloam play: this build has no window front end; "
                                : "gloam play: no display (DISPLAY and WAYLAND_DISPLAY are unset); ")
              << "playing the scripted full game headlessly\n"
              << std::flush;
    const ContentDirChoice dir = findContentDir(options.global.dataDir.value_or(""));
    if (!dir.found()) {
        std::cerr << "gloam play: " << dir.report << '\n';
        return 1;
    }
    // With an error code passed in, a failed lookup gives false instead of throwing, and counts as
    // a missing script.
    std::error_code ec;
    std::filesystem::path script = dir.dir / kFullGame;
    if (!std::filesystem::is_regular_file(script, ec)) {
        // Until the story levels are written, the proving ground is what there is to play.
        script = dir.dir / kStandInGame;
        if (!std::filesystem::is_regular_file(script, ec)) {
            std::cerr << "gloam play: the scripted full game is not available yet (neither " << kFullGame
                      << " nor " << kStandInGame << " in " << dir.dir.string() << ")\n";
            return 1;
        }
        std::cout << "gloam play: the scripted full game is not available yet (no " << kFullGame
                  << "); playing " << kStandInGame << " instead\n"
                  << std::flush;
    }
    RunOptions run;
    run.global = options.global;
    run.scenario = script.string();
    return runScenarioCommand(run, std::cout, std::cerr);
}

} // namespace gloam::app
