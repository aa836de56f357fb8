/*
 * Runs one named benchmark workload or the whole table, prints each figure as a line and can write
 * the results as JSON at the end. The choice is made first, then one settings object is shared by
 * all runs, and each run's report is collected in a list for the JSON. Exit codes are 0 for
 * success, 1 for a workload without a function or a failed write, and 2 for an unknown name.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/report.h"
#include "bench/workloads.h"
#include "commands/commands.h"
#include "platform/core/log.h"

namespace gloam::app {

namespace {
bool writeJson(const std::string& path, const nlohmann::ordered_json& json) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A failed open skips the dump and is then reported by the test below.
    if (file) file << json.dump(2) << "\n";
    if (!file) {
        std::fprintf(stderr, "gloam bench: cannot write '%s'\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

int runBench(const BenchOptions& options) {
    std::vector<const bench::Workload*> chosen;
    if (options.workload == "all") {
        for (const bench::Workload& w : bench::workloads())
            chosen.push_back(&w);
    } else if (const bench::Workload* w = bench::findWorkload(options.workload)) {
        // Asked for by name, a workload without a function is an error; as part of "all" it is
        // noted in the loop below and skipped.
        if (!w->run) {
            std::fprintf(stderr, "gloam bench: workload %s is not available yet\n", options.workload.c_str());
            return 1;
        }
        chosen.push_back(w);
    } else {
        std::fprintf(stderr, "gloam bench: unknown workload '%s'\n", options.workload.c_str());
        return 2;
    }

    // A short run (--steps) is a quick look: its warm-up is no longer than its measured part.
    const bench::WorkloadSettings settings{std::min(BenchOptions::kWarmupSteps, options.steps), options.steps,
                                           options.global.dataDir.value_or("")};
    std::vector<bench::WorkloadResult> results;
    for (const bench::Workload* w : chosen) {
        // The reference holds only until the next emplace_back, which may move the elements, so
        // each round takes its own.
        bench::WorkloadResult& result = results.emplace_back();
        result.workload = w;
        if (!w->run) {
            result.available = false;
            std::printf("%-6s not available yet\n", std::string(w->name).c_str());
            continue;
        }
        // Progress goes to stderr, so that stdout holds the figures alone.
        std::fprintf(stderr, "gloam bench: %s, %s (%d warm-up + %d measured steps)\n",
                     std::string(w->name).c_str(), std::string(w->title).c_str(), settings.warmupSteps,
                     settings.measuredSteps);
        result.report = w->run(settings);
        for (const bench::Figure& f : result.report.figures)
            std::printf("%s\n", bench::figureLine(*w, f).c_str());
        // Shows a workload's figures before the next one starts, even when stdout is buffered into
        // a pipe or file.
        std::fflush(stdout);
    }

    // Comes after the printing, so a failed write changes the exit code but loses no figures on
    // stdout.
    if (options.jsonFile && !writeJson(*options.jsonFile, bench::resultsJson(settings, results))) return 1;
    return 0;
}

} // namespace gloam::app
