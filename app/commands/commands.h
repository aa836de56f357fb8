#pragma once
// The options of each gloam subcommand, as the command line parser fills them in, and the
// handler that runs each one. A handler returns the process's exit code.

#include <cstdint>
#include <optional>
#include <string>

namespace gloam::app {

// Accepted by every subcommand, before or after its name.
struct GlobalOptions {
    std::optional<std::string> dataDir; // --data-dir: where content is found
    std::optional<std::string> saveDir; // --save-dir: where the save store lives
};

struct PlayOptions {
    static constexpr int kScreenshotFrames = 60; // frames before a screenshot when --frames is not given
    GlobalOptions global;
    std::optional<std::string> screenshot; // --screenshot FILE: a PNG of the last frame, then close
    std::optional<int> frames;             // --frames N: close the window after N frames
    std::optional<std::string> scene;      // --scene NAME: open this scene instead of the first
};

struct RunOptions {
    GlobalOptions global;
    std::string scenario;
    std::optional<std::uint64_t> seed;
    std::optional<float> fps;
    std::optional<std::string> language;
    bool quiet = false;
};

struct CheckOptions {
    GlobalOptions global;
};

struct SaveOptions {
    enum class Action { Show, Clear };
    GlobalOptions global;
    Action action = Action::Show;
    bool yes = false; // clear without asking
};

struct BenchOptions {
    static constexpr int kDefaultSteps = 3000;
    static constexpr int kWarmupSteps = 200;
    GlobalOptions global;
    std::string workload = "all";
    int steps = kDefaultSteps;
    std::optional<std::string> jsonFile;
};

struct VersionOptions {};

int runPlay(const PlayOptions& options);
int runScenario(const RunOptions& options);
int runCheck(const CheckOptions& options);
int runSave(const SaveOptions& options);
int runBench(const BenchOptions& options);
int runVersion(const VersionOptions& options);

// What the handlers that are still to come print: names the command, exit code 1.
int notAvailableYet(const char* command);

} // namespace gloam::app
