#pragma once
// The scenario runner: an engine of its own, stepped at a fixed frame time, driven by a
// scenario's actions one after another (an action may span frames: `wait 2`, `walk to @Key`),
// with a transcript of what the player notices. The first action that fails stops the run.
// Everything is deterministic for a seed: background loads finish after a fixed number of
// frames and no wall-clock time reaches the game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runner/transcript.h"

namespace gloam {
class Content;
class Engine;
class SaveStore;
} // namespace gloam

namespace gloam::app {

struct Scenario;

struct RunnerOptions {
    std::uint64_t seed = 1;
    float fps = 60;
    std::string language; // empty: the texts' first language
};

struct RunResult {
    bool passed = false;
    // "walk.txt:12: expect text "Find the key": no text on the screen shows it; shown: ..."
    std::string failure;
    int failedLine = 0;
    std::uint64_t frames = 0;
    double gameSeconds = 0; // frames times the frame time
    double wallSeconds = 0;
};

class ScenarioRunner {
  public:
    // The statics are reset first, so a run starts from the process's starting state. A null
    // store gives a fresh one in memory. Transcript lines also go to `sink` as they are written.
    ScenarioRunner(std::unique_ptr<Content> content, std::unique_ptr<SaveStore> store, RunnerOptions options,
                   Transcript::Sink sink = {});
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    RunResult run(const Scenario& scenario);

    Engine& engine() { return *engine_; }
    const Transcript& transcript() const { return *transcript_; }

  private:
    void stepFrame();

    RunnerOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Transcript> transcript_; // after the engine: it is detached first
    std::uint64_t frames_ = 0;
};

} // namespace gloam::app
