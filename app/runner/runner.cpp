/*
 * Plays a scenario's actions one after another on an engine it owns. Each action is a coroutine:
 * it is resumed, the engine steps one fixed frame, the transcript observes the result, and so on
 * until the action ends or fails. The first failure or exception stops the run, and the frames
 * counted give the game time.
 */
#include "runner/runner.h"

#include <chrono>
#include <exception>

#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "runner/action_run.h"
#include "runner/action_table.h"
#include "runner/run_context.h"
#include "runner/scenario.h"

namespace gloam::app {

ScenarioRunner::ScenarioRunner(std::unique_ptr<Content> content, std::unique_ptr<SaveStore> store,
                               RunnerOptions options, Transcript::Sink sink)
    : options_(std::move(options)) {
    // Written as a negation so that NaN is replaced along with zero and negative rates.
    if (!(options_.fps > 0)) options_.fps = 60;
    // Comes before the engine is built, so that it starts from reset statics.
    resetAllStatics();
    engine_ = std::make_unique<Engine>(EngineOptions{options_.seed, /*reseedEachScene=*/true});
    if (content) engine_->setContent(std::move(content));
    engine_->setSaveStore(store ? std::move(store) : SaveStore::openInMemory());
    engine_->scenes().setDeterministic(true);
    if (!options_.language.empty()) engine_->localization().setLanguage(options_.language);
    transcript_ = std::make_unique<Transcript>(*engine_, std::move(sink));
}

ScenarioRunner::~ScenarioRunner() {
    transcript_.reset(); // stops listening while the engine is still there
    engine_.reset();
}

void ScenarioRunner::stepFrame() {
    engine_->step(1.0f / options_.fps);
    ++frames_;
    transcript_->observe();
}

RunResult ScenarioRunner::run(const Scenario& scenario) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // frames_ keeps counting across calls, so this run's share is a difference.
    const std::uint64_t firstFrame = frames_;
    // One context serves all the actions, so a pointer held by one is still held in the next.
    RunContext context(*engine_, scenario, 1.0f / options_.fps);
    RunResult result;
    for (const Action& action : scenario.actions) {
        context.setAction(action);
        try {
            ActionRun running = action.type->run(context, action);
            // An action that ends or fails when resumed gets no further frame, so one that never
            // waits takes no game time.
            while (running.resume() && !context.failed())
                stepFrame();
        } catch (const std::exception& e) {
            context.fail(cat("stopped by an error: ", e.what()));
        }
        if (context.failed()) {
            result.failure = cat(scenario.where(action), ": ", action.source, ": ", context.failure());
            result.failedLine = action.line;
            break;
        }
    }
    result.passed = !context.failed();
    result.frames = frames_ - firstFrame;
    // 241 frames at 60 a second are about 4.02 s, however long they took to compute.
    result.gameSeconds = static_cast<double>(result.frames) / options_.fps;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace gloam::app
