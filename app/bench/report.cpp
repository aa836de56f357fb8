/*
 * Turns figures into a padded text line or into one JSON document. Both keep an unmeasured figure
 * apart from a measured zero: the line says it was not counted, and the JSON holds null.
 */
#include "bench/report.h"

#include <cmath>
#include <cstdio>

namespace gloam::app::bench {

namespace {
std::string formatValue(const Figure& f) {
    if (!f.value) return "not counted (this program does not count allocations)";
    char text[64];
    const double v = *f.value;
    // Whole numbers lose their decimals: 220 prints as "220", 12.3456 as "12.346". The 1e15 bound
    // keeps the short form to 15 digits; longer output is cut to the buffer by snprintf.
    if (v == std::floor(v) && std::abs(v) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.3f", v);
    return std::string(text) + " " + f.unit;
}
} // namespace

std::string figureLine(const Workload& workload, const Figure& figure) {
    char head[128];
    // The widths are minimums, so a longer label pushes the value to the right, and a head over
    // 127 characters is cut.
    std::snprintf(head, sizeof head, "%-6s %-56s ", std::string(workload.name).c_str(), figure.label.c_str());
    return head + formatValue(figure);
}

nlohmann::ordered_json resultsJson(const WorkloadSettings& settings,
                                   const std::vector<WorkloadResult>& results) {
    nlohmann::ordered_json out;
    out["gloam"] = GLOAM_VERSION;
    out["warmup_steps"] = settings.warmupSteps;
    out["measured_steps"] = settings.measuredSteps;
    // Both containers are created up front, so they appear even when empty.
    out["workloads"] = nlohmann::ordered_json::object();
    out["not_available"] = nlohmann::ordered_json::array();
    for (const WorkloadResult& r : results) {
        const std::string name(r.workload->name);
        if (!r.available) {
            out["not_available"].push_back(name);
            continue;
        }
        // ordered_json keeps its members in a vector, so adding a sibling can move them: `w` and
        // `j` must not be kept beyond their own iteration.
        nlohmann::ordered_json& w = out["workloads"][name];
        w["title"] = std::string(r.workload->title);
        w["figures"] = nlohmann::ordered_json::object();
        for (const Figure& f : r.report.figures) {
            nlohmann::ordered_json& j = w["figures"][f.key];
            j["label"] = f.label;
            j["value"] = f.value ? nlohmann::ordered_json(*f.value) : nlohmann::ordered_json(nullptr);
            j["unit"] = f.unit;
        }
    }
    return out;
}

} // namespace gloam::app::bench
