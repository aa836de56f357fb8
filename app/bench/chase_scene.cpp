/*
 * Builds the scene that both chase workloads run, then times it and reports the figures they
 * share. The constructor wires each chaser to the player and to the spot source by raw pointer, so
 * both must live as long as the engine is stepped. run() steps the engine and then reads the
 * counters the chasers have gathered.
 */
#include "bench/chase_scene.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"

namespace gloam::app::bench {

namespace {
// A fixed seed, so that runs draw the same sequence of spots.
constexpr unsigned kSpotSeed = 99;
}

ChaseScene::ChaseScene(bool navigate) {
    buildWorkloadLevel(engine);
    spots = std::make_unique<FreeSpots>(engine, kSpotSeed);
    // The point where CirclingPlayer's angle of 0 lies, so the first step makes no jump.
    CharacterController& p = addCapsule(engine, "Player", {20, 0, 0});
    player = &p.object();
    player->setTag("Player");
    player->addComponent<CirclingPlayer>();
    for (int i = 0; i < kChasers; ++i) {
        CharacterController& c = addCapsule(engine, cat("Chaser ", i).c_str(), spots->next());
        Chaser& chaser = c.object().addComponent<Chaser>();
        chaser.player = player;
        chaser.spots = spots.get();
        chaser.navigate = navigate;
        // Re-paths spread evenly over the half second.
        chaser.repathIn = 0.5f * float(i) / float(kChasers);
        chasers.push_back(&chaser);
    }
}

FrameSamples ChaseScene::run(const WorkloadSettings& settings, WorkloadReport& r) {
    const FrameSamples frames = sampleFrames(engine, settings);
    std::uint64_t sightings = 0;
    for (const Chaser* c : chasers)
        sightings += c->sightings;
    // The chasers count sightings during warm-up too, so the share is taken over all steps, while
    // the times cover the measured ones.
    const double steps = double(settings.warmupSteps + settings.measuredSteps);
    r.add("step_mean_us", "physics step with 20 chasers (whole frame), mean", frames.mean(), "us");
    r.add("step_median_us", "physics step with 20 chasers (whole frame), median", frames.median(), "us");
    r.add("step_budget_percent", "share of a 16.67 ms frame (mean)",
          100 * frames.mean() / kFrameBudgetMicroseconds, "%");
    r.add("rays_per_step", "rays cast per step", double(kChasers * kFanRays), "rays");
    r.add("seen_percent", "chaser steps that saw the player",
          steps > 0 ? 100 * double(sightings) / (kChasers * steps) : 0, "%");
    return frames;
}

} // namespace gloam::app::bench
