// The scene of the chase workloads: the shared level, a circling player and 20 chasers at free
// spots, every one a capsule character.
#pragma once

#include <memory>
#include <vector>

#include "bench/chase_components.h"
#include "bench/frame_sampler.h"
#include "platform/core/engine.h"

namespace gloam::app::bench {

struct ChaseScene {
    static constexpr int kChasers = 20;

    explicit ChaseScene(bool navigate);
    // Runs the warm-up and measured steps; figures common to both workloads go into `report`.
    FrameSamples run(const WorkloadSettings& settings, WorkloadReport& report);

    Engine engine;
    std::unique_ptr<FreeSpots> spots;
    SceneObject* player = nullptr;
    std::vector<Chaser*> chasers;
};

} // namespace gloam::app::bench
