/*
 * Collects one wall-clock time per call and reduces the times to a mean, a median and allocations
 * per step. sampleFrames() is sampleCalls() with an engine step as the call, so frames and other
 * work are measured alike. With no samples the mean and median are 0.
 */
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
    // Sorts a copy, so the samples stay in step order.
    std::vector<double> sorted = microseconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

std::optional<double> FrameSamples::allocationsPerStep() const {
    if (!allocationCountingActive() || microseconds.empty()) return std::nullopt;
    return static_cast<double>(allocations) / static_cast<double>(microseconds.size());
}

// Noise can make a cost negative when the two runs are close.
FrameCost costAbove(const FrameSamples& frames, const FrameSamples& baseline) {
    return {frames.mean() - baseline.mean(), frames.median() - baseline.median()};
}

FrameSamples sampleCalls(const std::function<void()>& call, int warmup, int measured) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < warmup; ++i) call();

    FrameSamples out;
    out.microseconds.resize(static_cast<std::size_t>(measured)); // nothing allocates below
    // The counter is per thread, so allocations the call causes on other threads are not included.
    const std::uint64_t allocationsBefore = allocationCount();
    for (double& sample : out.microseconds) {
        const auto begin = Clock::now();
        call();
        const auto end = Clock::now();
        sample = std::chrono::duration<double, std::micro>(end - begin).count();
    }
    out.allocations = allocationCount() - allocationsBefore;
    return out;
}

FrameSamples sampleFrames(Engine& engine, const WorkloadSettings& settings) {
    return sampleCalls([&engine] { engine.step(Time::kFixedStep); }, settings.warmupSteps, settings.measuredSteps);
}

} // namespace gloam::app::bench
