#pragma once
// Times an engine's frames one by one: warm-up steps first, then the measured ones, each a
// frame of one fixed step (0.02 s), counting the heap allocations of the measured part.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "bench/workloads.h"

namespace gloam {
class Engine;
}

namespace gloam::app::bench {

struct FrameSamples {
    std::vector<double> microseconds; // one per measured step
    std::uint64_t allocations = 0;    // over all measured steps

    double mean() const;
    double median() const;
    // None when this program does not count allocations.
    std::optional<double> allocationsPerStep() const;
};

FrameSamples sampleFrames(Engine& engine, const WorkloadSettings& settings);
// Times `call` alone, `warmup` times unmeasured, then `measured` times.
FrameSamples sampleCalls(const std::function<void()>& call, int warmup, int measured);

// What a workload adds to a frame: its frames' mean and median less the baseline's.
struct FrameCost {
    double mean = 0;
    double median = 0;
};
FrameCost costAbove(const FrameSamples& frames, const FrameSamples& baseline);

// A frame lasts 1/60 s at 60 fps: the budget the figures are a share of.
constexpr double kFrameBudgetMicroseconds = 1e6 / 60.0;

} // namespace gloam::app::bench
