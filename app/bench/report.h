#pragma once
// How `gloam bench` shows its figures: one line each for people, and one JSON document.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/workloads.h"

namespace gloam::app::bench {

struct WorkloadResult {
    const Workload* workload = nullptr;
    WorkloadReport report; // empty for a workload that is not available yet
    bool available = true;
};

// "B      frame with 1000 updates, mean                       12.345 us"
std::string figureLine(const Workload& workload, const Figure& figure);

// {"gloam": version, "warmup_steps", "measured_steps", "workloads": {name: {"title",
//  "figures": {key: {"label", "value", "unit"}}}}, "not_available": [names]}.
// A figure that was not measured has a null value.
nlohmann::ordered_json resultsJson(const WorkloadSettings& settings,
                                   const std::vector<WorkloadResult>& results);

} // namespace gloam::app::bench
