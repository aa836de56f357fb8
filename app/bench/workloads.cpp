/*
 * Holds the benchmark workloads in one constant table, whose order is the run order and whose
 * names serve the lookup.
 */
#include "bench/workloads.h"

#include <array>

namespace gloam::app::bench {

namespace {
// Add a workload here; one without a function is reported as not available yet.
constexpr std::array kWorkloads{
    Workload{"A", "chasers: 20 capsules casting rays at a moving player", runChasers},
    Workload{"A+nav", "chasers with a navmesh, re-pathing every 0.5 s", runChasersNav},
    Workload{"B", "updates: 1000 components, each with a per-frame update", runUpdates},
    Workload{"seq", "sequences: starting and resuming 1000 timed sequences", runSequences},
    Workload{"C", "rays: 20,000 first-hit rays per frame", runRays},
    Workload{"D", "checkpoint: 70 keys saved durably, 200 times", runCheckpoint},
    Workload{"levels", "the game's levels: a frame of each with every component running", runLevels},
};
} // namespace

std::span<const Workload> workloads() {
    return kWorkloads;
}

// The match is exact, so "b" does not find "B", and "all" is no entry and gives null. The pointer
// leads into the constant table and stays valid for the whole program. A found workload may still
// have a null `run`.
const Workload* findWorkload(std::string_view name) {
    for (const Workload& w : kWorkloads)
        if (w.name == name) return &w;
    return nullptr;
}

} // namespace gloam::app::bench
