// Workload "levels": each level of the build list (and the proving ground) loaded from the game's
// content and left running with the player standing still, so that its monsters, volumes,
// sequences, physics and navigation all do their work; the frames are timed as in the others.

#include "bench/frame_sampler.h"
#include "bench/workloads.h"
#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/content/content_dir.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace gloam::app::bench {

namespace {

constexpr int kMenu = 0;
constexpr const char* kProvingGround = "proving_ground";

std::vector<std::string> levelsOf(const Content& content) {
    std::vector<std::string> names;
    for (int i = kMenu + 1; i < content.buildList().count(); ++i) names.emplace_back(content.buildList().name(i));
    if (content.files().exists(sceneFile(kProvingGround))) names.emplace_back(kProvingGround);
    return names;
}

} // namespace

WorkloadReport runLevels(const WorkloadSettings& settings) {
    WorkloadReport r;
    const ContentDirChoice dir = findContentDir(settings.dataDir);
    if (!dir.found()) {
        logError("bench levels: ", dir.report);
        return r;
    }
    ContentErrors errors;
    std::unique_ptr<Content> loaded = Content::load(dir.dir, errors);
    if (!errors.list().empty()) {
        logError("bench levels: the content has problems ('gloam check' lists them)");
        return r;
    }
    const std::vector<std::string> names = levelsOf(*loaded);
    for (const std::string& name : names) {
        resetAllStatics(); // each level as a fresh start would find it
        Engine engine;
        ContentErrors again;
        engine.setContent(Content::load(dir.dir, again));
        engine.scenes().setDeterministic(true);
        if (!engine.scenes().loadSceneNow(name)) {
            logError("bench levels: ", name, " could not be loaded");
            continue;
        }
        const FrameSamples frames = sampleFrames(engine, settings);
        r.add(name + "_mean_us", name + ": frame, mean", frames.mean(), "us");
        r.add(name + "_median_us", name + ": frame, median", frames.median(), "us");
        r.add(name + "_budget_percent", name + ": share of a 16.67 ms frame (mean)",
              100 * frames.mean() / kFrameBudgetMicroseconds, "%");
        r.add(name + "_allocations_per_frame", name + ": heap allocations per frame, steady state",
              frames.allocationsPerStep(), "allocations");
    }
    resetAllStatics();
    return r;
}

} // namespace gloam::app::bench
