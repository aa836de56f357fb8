// Workload B: the cost of per-frame updates, measured above the frame loop's own cost.

#include "bench/bench_components.h"
#include "bench/frame_sampler.h"
#include "bench/workloads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace gloam::app::bench {

// Runs two engines under the same settings, one with 1000 Ticker objects and one with an empty
// scene. costAbove then takes the second run's cost from the first, so what is left is the share
// of the updates.
WorkloadReport runUpdates(const WorkloadSettings& settings) {
    constexpr int kComponents = 1000;

    Engine engine;
    for (int i = 0; i < kComponents; ++i)
        engine.scene().createObject(cat("Ticker ", i)).addComponent<Ticker>();
    const FrameSamples frames = sampleFrames(engine, settings);

    // A fresh engine, so that no Ticker objects can add to the baseline.
    Engine emptyEngine;
    const FrameSamples empty = sampleFrames(emptyEngine, settings);

    const FrameCost updates = costAbove(frames, empty);
    WorkloadReport r;
    r.add("frame_mean_us", "frame with 1000 updates, mean", frames.mean(), "us");
    r.add("frame_median_us", "frame with 1000 updates, median", frames.median(), "us");
    r.add("empty_frame_mean_us", "empty frame, mean", empty.mean(), "us");
    r.add("empty_frame_median_us", "empty frame, median", empty.median(), "us");
    r.add("updates_mean_us", "1000 updates (frame less empty frame), mean", updates.mean, "us");
    r.add("updates_median_us", "1000 updates (frame less empty frame), median", updates.median, "us");
    // updates.mean is in microseconds for all the components together: 50 us is 50,000 ns, and
    // over 1000 components that makes 50 ns each.
    r.add("update_mean_ns", "one update, mean", updates.mean * 1000 / kComponents, "ns");
    r.add("updates_budget_percent", "1000 updates, share of a 16.67 ms frame (mean)",
          100 * updates.mean / kFrameBudgetMicroseconds, "%");
    // Taken from the loaded run as it is; the empty frame's allocations are not subtracted.
    r.add("allocations_per_frame", "heap allocations per frame, steady state", frames.allocationsPerStep(),
          "allocations");
    return r;
}

} // namespace gloam::app::bench
