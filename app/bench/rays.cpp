// Workload C: 20,000 first-hit rays a frame through the physics service, from random points
// (x, z in [-50, 50], y in [0.3, 2.5]) in random horizontal directions with a slight vertical
// jitter, length 20, on the shared level. Only the casting is timed; the rays are drawn before.

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "alloc/allocation_count.h"
#include "bench/frame_sampler.h"
#include "bench/workload_level.h"
#include "bench/workloads.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace gloam::app::bench {

namespace {

constexpr int kRaysPerFrame = 20000;
constexpr float kRayLength = 20.0f;
constexpr float kJitter = 0.05f; // radians up or down
constexpr unsigned kRaySeed = 7;

struct TestRay {
    Vec3 origin, direction;
};

// Overwrites the rays in place. Braced lists are evaluated left to right, so x, height and z are
// drawn in a fixed order and a given seed repeats the same rays with the same standard library.
void drawRays(std::mt19937& rng, std::vector<TestRay>& rays) {
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), height(0.3f, 2.5f), turn(0.0f, 2 * kPi),
        tilt(-kJitter, kJitter);
    for (TestRay& r : rays) {
        r.origin = {place(rng), height(rng), place(rng)};
        const float yaw = turn(rng), pitch = tilt(rng);
        // A unit vector, so kRayLength is the true reach; at the full tilt of 0.05 rad a ray
        // climbs or drops about 1 m over its 20 m.
        r.direction = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    }
}

} // namespace

WorkloadReport runRays(const WorkloadSettings& settings) {
    Engine engine;
    buildWorkloadLevel(engine);
    engine.step(Time::kFixedStep); // the level settles into the world
    Physics& physics = engine.physics();

    std::mt19937 rng(kRaySeed);
    std::vector<TestRay> rays(kRaysPerFrame);
    std::uint64_t hits = 0, cast = 0, allocations = 0;
    FrameSamples frames;
    frames.microseconds.reserve(static_cast<std::size_t>(settings.measuredSteps));
    using Clock = std::chrono::steady_clock;
    // Warm-up and measured frames share one loop and one random stream. Hits and casts are summed
    // over both, times and allocations over the measured frames alone.
    for (int frame = 0; frame < settings.warmupSteps + settings.measuredSteps; ++frame) {
        drawRays(rng, rays);
        // Read after the rays are drawn, so that the count, like the clock, covers the casting.
        const std::uint64_t allocationsBefore = allocationCount();
        const auto begin = Clock::now();
        for (const TestRay& ray : rays)
            hits += physics.raycast(ray.origin, ray.direction, kRayLength).has_value();
        const auto end = Clock::now();
        cast += kRaysPerFrame;
        if (frame < settings.warmupSteps) continue;
        allocations += allocationCount() - allocationsBefore;
        // Stored after the allocation count has been taken, so the bookkeeping stays out of it.
        frames.microseconds.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    frames.allocations = allocations;

    WorkloadReport r;
    const double mean = frames.mean();
    r.add("frame_mean_ms", "20,000 rays, mean", mean / 1000, "ms");
    r.add("frame_median_ms", "20,000 rays, median", frames.median() / 1000, "ms");
    r.add("frame_budget_percent", "20,000 rays, share of a 16.67 ms frame (mean)",
          100 * mean / kFrameBudgetMicroseconds, "%");
    // A mean of 10,000 us gives 2,000,000 rays per second here and 500 ns per ray below. The guard
    // covers a run with no measured frames.
    r.add("rays_per_second", "rays per second (mean)", mean > 0 ? kRaysPerFrame * 1e6 / mean : 0, "rays/s");
    r.add("ray_mean_ns", "one ray, mean", mean * 1000 / kRaysPerFrame, "ns");
    r.add("hit_percent", "rays that hit something", cast ? 100.0 * double(hits) / double(cast) : 0, "%");
    r.add("allocations_per_frame", "heap allocations per frame", frames.allocationsPerStep(), "allocations");
    return r;
}

} // namespace gloam::app::bench
