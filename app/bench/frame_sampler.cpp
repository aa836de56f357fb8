#include "bench/frame_sampler.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "alloc/allocation_count.h"
#include "platform/core/engine.h"

namespace gloam::app::bench {

double FrameSamples::mean() const {
    if (microseconds.empty()) return 0;
    return std::accumulate(microseconds.begin(), microseconds.end(), 0.0) /
           static_cast<double>(microseconds.size());
}

double FrameSamples::median() const {
    if (microseconds.empty()) return 0;
    std::vector<double> sorted = microseconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

std::optional<double> FrameSamples::allocationsPerStep() const {
    if (!allocationCountingActive() || microseconds.empty()) return std::nullopt;
    return static_cast<double>(allocations) / static_cast<double>(microseconds.size());
}

FrameCost costAbove(const FrameSamples& frames, const FrameSamples& baseline) {
    return {frames.mean() - baseline.mean(), frames.median() - baseline.median()};
}

FrameSamples sampleFrames(Engine& engine, const WorkloadSettings& settings) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < settings.warmupSteps; ++i)
        engine.step(Time::kFixedStep);

    FrameSamples out;
    out.microseconds.resize(static_cast<std::size_t>(settings.measuredSteps)); // nothing allocates below
    const std::uint64_t allocationsBefore = allocationCount();
    for (double& sample : out.microseconds) {
        const auto begin = Clock::now();
        engine.step(Time::kFixedStep);
        const auto end = Clock::now();
        sample = std::chrono::duration<double, std::micro>(end - begin).count();
    }
    out.allocations = allocationCount() - allocationsBefore;
    return out;
}

} // namespace gloam::app::bench
