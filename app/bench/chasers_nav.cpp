// Workload A+nav: the chasers of A on a navmesh baked from the floor and the boxes (agent radius
// 0.5, height 1.8, cells 0.3 x 0.2), each finding a path to the player every 0.5 s (staggered)
// and following it with the sliding move; the rays are cast as in A.

#include <chrono>

#include "bench/chase_scene.h"
#include "bench/workloads.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace gloam::app::bench {

WorkloadReport runChasersNav(const WorkloadSettings& settings) {
    ChaseScene scene(true);
    NavBuildSettings nav; // radius 0.5, height 1.8, cells 0.3 x 0.2
    scene.engine.physics().setNavBuildSettings(nav);
    const auto begin = std::chrono::steady_clock::now();
    const bool baked = scene.engine.physics().bakeNavMesh();
    const double bakeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (!baked) logError("bench A+nav: the navmesh could not be baked; chasers walk straight at the player");

    WorkloadReport r;
    const FrameSamples frames = scene.run(settings, r);
    std::uint64_t paths = 0;
    for (const Chaser* c : scene.chasers)
        paths += c->paths;
    const double seconds = double(settings.warmupSteps + settings.measuredSteps) * Time::kFixedStep;
    r.add("navmesh_bake_ms", "navmesh bake of the level (floor and 500 boxes)", bakeMs, "ms");
    r.add("paths_per_second", "paths found per second of game time",
          seconds > 0 ? double(paths) / seconds : 0, "paths");
    r.add("allocations_per_frame", "heap allocations per frame, steady state", frames.allocationsPerStep(),
          "allocations");
    return r;
}

} // namespace gloam::app::bench
