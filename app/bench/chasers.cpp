// Workload A: 20 chasers, each casting 11 rays at a circling player every physics step and walking
// (chasing it when seen, else to random patrol points) with a sliding capsule move.

#include "bench/chase_scene.h"
#include "bench/workloads.h"

namespace gloam::app::bench {

WorkloadReport runChasers(const WorkloadSettings& settings) {
    ChaseScene scene(false);
    WorkloadReport r;
    const FrameSamples frames = scene.run(settings, r);
    r.add("allocations_per_frame", "heap allocations per frame, steady state", frames.allocationsPerStep(),
          "allocations");
    return r;
}

} // namespace gloam::app::bench
