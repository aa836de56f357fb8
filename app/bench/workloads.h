#pragma once
// The workloads of `gloam bench`, by name. Each one builds its scene, runs its warm-up and
// measured steps and reports its figures; the bench command prints them and writes them as JSON.
// A workload that is planned but not built yet has no function.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::app::bench {

struct Figure {
    std::string key;             // stable, for the JSON: "update_mean_us"
    std::string label;           // for people: "1000 updates per frame, mean"
    std::optional<double> value; // none: not measured in this program (allocations without the counter)
    std::string unit;            // "us", "ms", "%", "allocations", ...
};

struct WorkloadReport {
    std::vector<Figure> figures;
    void add(std::string key, std::string label, std::optional<double> value, std::string unit) {
        figures.push_back({std::move(key), std::move(label), value, std::move(unit)});
    }
};

struct WorkloadSettings {
    int warmupSteps = 200;
    int measuredSteps = 3000;
    std::string dataDir; // the game's content, for the workloads that play its levels; empty: the usual search
};

using WorkloadFunction = WorkloadReport (*)(const WorkloadSettings&);

struct Workload {
    std::string_view name;  // as typed on the command line: "B", "A+nav"
    std::string_view title; // "updates: 1000 components with a per-frame update"
    WorkloadFunction run = nullptr;
};

// Every workload, in the order `gloam bench all` runs them.
std::span<const Workload> workloads();
const Workload* findWorkload(std::string_view name);

// The workloads themselves, one file each.
WorkloadReport runChasers(const WorkloadSettings& settings);    // A
WorkloadReport runChasersNav(const WorkloadSettings& settings); // A+nav
WorkloadReport runRays(const WorkloadSettings& settings);       // C
WorkloadReport runUpdates(const WorkloadSettings& settings);   // B
WorkloadReport runSequences(const WorkloadSettings& settings); // seq
WorkloadReport runCheckpoint(const WorkloadSettings& settings); // D
WorkloadReport runLevels(const WorkloadSettings& settings);     // levels

} // namespace gloam::app::bench
