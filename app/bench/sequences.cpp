// Workload seq: starting and resuming timed sequences, measured above a frame of the same
// components without any.

#include "bench/bench_components.h"
#include "bench/frame_sampler.h"
#include "bench/workloads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace gloam::app::bench {

namespace {

// The figure labels spell out 1000, so they have to change along with this.
constexpr int kComponents = 1000;

// Adds one T to each of kComponents new objects and returns them in creation order. The engine
// owns the components, so the pointers are good while it lives.
template <class T> std::vector<T*> populate(Engine& engine, const char* name) {
    std::vector<T*> out;
    for (int i = 0; i < kComponents; ++i)
        out.push_back(&engine.scene().createObject(cat(name, " ", i)).addComponent<T>());
    engine.step(Time::kFixedStep); // every component has started
    return out;
}

std::uint64_t totalResumes(const std::vector<Looper*>& loopers) {
    std::uint64_t n = 0;
    for (const Looper* l : loopers)
        n += l->resumes;
    return n;
}

} // namespace

// Each case gets an engine of its own, filled with the same number of components and sampled with
// the same settings. Subtracting the Idle run from the others then leaves what the sequences add
// to a frame.
WorkloadReport runSequences(const WorkloadSettings& settings) {
    Engine baselineEngine;
    populate<Idle>(baselineEngine, "Idle");
    const FrameSamples baseline = sampleFrames(baselineEngine, settings);

    Engine everyFrameEngine;
    const auto everyFrame = populate<Looper>(everyFrameEngine, "Looper");
    for (Looper* l : everyFrame)
        l->startSequence(l->everyFrame());
    const FrameSamples resumed = sampleFrames(everyFrameEngine, settings);

    Engine waitingEngine;
    const auto waiting = populate<Looper>(waitingEngine, "Waiter");
    for (Looper* l : waiting)
        l->startSequence(l->everyTenthOfASecond());
    // Taken after the sequences are started, so resumes counted while starting them are left out.
    const std::uint64_t resumesBefore = totalResumes(waiting);
    const FrameSamples waited = sampleFrames(waitingEngine, settings);
    // The counters run through warm-up as well, hence the division by all the steps. If each wait
    // lasts five frames of 0.02 s, the 1000 loopers give about 200 resumes per frame.
    const double waitResumesPerFrame = static_cast<double>(totalResumes(waiting) - resumesBefore) /
                                       (settings.warmupSteps + settings.measuredSteps);

    Engine startingEngine;
    // Starter launches its sequence from update(), so nothing needs starting here. Idle has no
    // update(), so the start cost includes that call as well.
    populate<Starter>(startingEngine, "Starter");
    const FrameSamples started = sampleFrames(startingEngine, settings);

    const FrameCost resume = costAbove(resumed, baseline);
    const FrameCost wait = costAbove(waited, baseline);
    const FrameCost start = costAbove(started, baseline);
    WorkloadReport r;
    r.add("baseline_frame_mean_us", "frame with 1000 components, no sequences, mean", baseline.mean(), "us");
    r.add("baseline_frame_median_us", "frame with 1000 components, no sequences, median", baseline.median(),
          "us");
    r.add("resume_mean_us", "1000 nextFrame sequences resumed per frame, mean", resume.mean, "us");
    r.add("resume_median_us", "1000 nextFrame sequences resumed per frame, median", resume.median, "us");
    // The factor 1000 turns microseconds into nanoseconds; that it equals kComponents is chance. A
    // cost of 50 us per frame is 50 ns per resume.
    r.add("resume_one_ns", "one resume, mean", resume.mean * 1000 / kComponents, "ns");
    r.add("resume_budget_percent", "1000 resumes, share of a 16.67 ms frame (mean)",
          100 * resume.mean / kFrameBudgetMicroseconds, "%");
    // Allocation figures are those of the whole frame, with no baseline taken off.
    r.add("resume_allocations_per_frame", "heap allocations per frame, resuming",
          resumed.allocationsPerStep(), "allocations");
    r.add("wait_mean_us", "1000 sequences looping on wait(0.1), per frame, mean", wait.mean, "us");
    r.add("wait_median_us", "1000 sequences looping on wait(0.1), per frame, median", wait.median, "us");
    // A count that shows how much resuming the wait cost above contains; the rest is the price of
    // sequences that are still waiting.
    r.add("wait_resumes_per_frame", "resumes per frame while waiting", waitResumesPerFrame, "resumes");
    r.add("wait_allocations_per_frame", "heap allocations per frame, waiting", waited.allocationsPerStep(),
          "allocations");
    r.add("start_mean_us", "1000 sequences started per frame, mean", start.mean, "us");
    r.add("start_median_us", "1000 sequences started per frame, median", start.median, "us");
    r.add("start_one_ns", "one start (its coroutine frame included), mean", start.mean * 1000 / kComponents,
          "ns");
    // 2000 allocations in a frame come out as 2 per start. An uncounted figure stays empty instead
    // of turning into 0.
    const auto startAllocations = started.allocationsPerStep();
    r.add("start_allocations_per_start", "heap allocations per start",
          startAllocations ? std::optional(*startAllocations / kComponents) : std::nullopt, "allocations");
    return r;
}

} // namespace gloam::app::bench
