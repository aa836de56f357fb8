/*
 * Runs one scenario from the command line in stages: content directory, scenario file, parsing,
 * content, options, save store. A stage that fails writes its reason to `err` and returns 1 before
 * anything has run. Once they all pass, a ScenarioRunner takes over the content, the store and the
 * output sink, and its result becomes the verdict and the exit code.
 */
#include "runner/run_command.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/content/content.h"
#include "platform/content/content_dir.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/save_location.h"
#include "platform/storage/save_store.h"
#include "runner/format.h"
#include "runner/runner.h"
#include "runner/scenario.h"

namespace gloam::app {

namespace {

namespace fs = std::filesystem;

// The file as given, else scenarios/NAME or scenarios/NAME.txt of the content.
bool findScenario(const std::string& given, const fs::path& contentDir, fs::path& path, std::string& name) {
    // With an error code the file tests report trouble through `ec` instead of throwing; a path
    // that can't be examined simply counts as not found.
    std::error_code ec;
    if (fs::is_regular_file(given, ec)) {
        path = given;
        name = given;
        return true;
    }
    // "smoke" is tried as scenarios/smoke, then as scenarios/smoke.txt.
    for (const std::string& candidate : {given, given + ".txt"}) {
        const fs::path p = contentDir / "scenarios" / candidate;
        if (fs::is_regular_file(p, ec)) {
            path = p;
            name = "scenarios/" + candidate;
            return true;
        }
    }
    // Set on failure too, because the caller's error message prints it.
    name = given;
    return false;
}

std::string figures(std::size_t lines, const RunResult& r) {
    // The floor of a microsecond keeps a run too short to measure from dividing by zero. As an
    // example, 4.02 s of game time in 0.01 s gives 402, printed without decimals because it is at
    // least 100.
    const double speed = r.gameSeconds / std::max(r.wallSeconds, 1e-6);
    return cat(lines, lines == 1 ? " line, " : " lines, ", fixed(r.gameSeconds, 2), " s game time, ",
               fixed(r.wallSeconds, r.wallSeconds < 0.01 ? 4 : r.wallSeconds < 1 ? 3 : 2), " s wall time, ",
               fixed(speed, speed >= 100 ? 0 : 1), "\u00d7 real time");
}

// Restores the log's level when the run ends.
class LogLevelScope {
  public:
    // The initializer reads the old level before the body sets the new one; the other way round
    // there would be nothing to restore.
    explicit LogLevelScope(LogLevel level) : previous_(logLevel()) { setLogLevel(level); }
    ~LogLevelScope() { setLogLevel(previous_); }
    LogLevelScope(const LogLevelScope&) = delete;
    LogLevelScope& operator=(const LogLevelScope&) = delete;

  private:
    LogLevel previous_;
};

} // namespace

int runScenarioCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // Quiet raises the level to at least Warning and leaves a higher one as it is. Declared first,
    // so that each return below restores the level.
    const LogLevelScope quietLog(options.quiet ? std::max(logLevel(), LogLevel::Warning) : logLevel());
    const ContentDirChoice dir = findContentDir(options.global.dataDir.value_or(""));
    if (!dir.found()) {
        err << "gloam run: " << dir.report << '\n';
        return 1;
    }
    logInfo(dir.report);

    fs::path path;
    std::string name;
    if (!findScenario(options.scenario, dir.dir, path, name)) {
        err << "gloam run: " << name << ": no such scenario (nor scenarios/" << name << " in "
            << dir.dir.string() << ")\n";
        return 1;
    }
    const ScenarioParse parsed = loadScenario(path, name);
    if (!parsed.ok()) {
        for (const ScenarioError& e : parsed.errors)
            err << e.toString() << '\n';
        err << "gloam run: " << name << ": " << parsed.errors.size()
            << (parsed.errors.size() == 1 ? " problem" : " problems") << "; nothing was run\n";
        return 1;
    }

    ContentErrors contentErrors;
    std::unique_ptr<Content> content = Content::load(dir.dir, contentErrors);
    if (!contentErrors.list().empty()) {
        for (const ContentError& e : contentErrors.list())
            err << e.toString() << '\n';
        err << "gloam run: the content has problems ('gloam check' lists them all); nothing was run\n";
        return 1;
    }
    RunnerOptions runner;
    runner.seed = options.seed.value_or(1);
    runner.fps = options.fps.value_or(60);
    // Refuses a rate whose single frame would exceed the longest frame time: 2 fps gives about
    // 0.67 here. Zero and negative rates are refused as well.
    if (runner.fps * Time::kMaxFrameTime < 1) {
        err << "gloam run: --fps " << fixed(runner.fps, 2)
            << ": at least 3 frames a second (a frame is never "
            << "longer than a third of a second)\n";
        return 1;
    }
    // Checked while this function still owns the content, which is moved into the runner further
    // down.
    if (options.language) {
        const auto& languages = content->localization().languages();
        if (std::find(languages.begin(), languages.end(), *options.language) == languages.end()) {
            std::string known;
            for (const std::string& l : languages)
                known += cat(known.empty() ? "" : ", ", l);
            err << "gloam run: --lang " << *options.language
                << ": the texts have no such language (they have " << (known.empty() ? "none" : known)
                << ")\n";
            return 1;
        }
        runner.language = *options.language;
    }

    // Stays null without a save directory, and the runner then opens a store in memory. With one,
    // a null store means failure, and `message` serves both the path step and the open step.
    std::unique_ptr<SaveStore> store;
    if (options.global.saveDir) {
        std::string message;
        const fs::path file = saveFilePath(*options.global.saveDir, &message);
        if (!file.empty()) store = SaveStore::open(file, &message);
        if (!store) {
            err << "gloam run: " << message << '\n';
            return 1;
        }
    }

    Transcript::Sink sink;
    // A quiet run leaves the sink empty; the line count in the verdict comes from the transcript,
    // not from here.
    if (!options.quiet) sink = [&out](const std::string& line) { out << line << '\n'; };
    ScenarioRunner run(std::move(content), std::move(store), runner, std::move(sink));
    const RunResult result = run.run(parsed.scenario);
    const std::size_t lines = run.transcript().lines().size();
    if (!result.passed) {
        // The failure goes to `err` and the verdict to `out`, in quiet runs too.
        err << result.failure << '\n';
        out << "gloam run: " << name << ": failed at line " << result.failedLine << " ("
            << figures(lines, result) << ")\n";
        return 1;
    }
    out << "gloam run: " << name << ": passed (" << figures(lines, result) << ")\n";
    return 0;
}

} // namespace gloam::app
