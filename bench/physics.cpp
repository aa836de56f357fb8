// Physics workloads on the shared benchmark scene: a 100 × 1 × 100 floor and 500 standing boxes.
//
//   C  20,000 rays a frame, first hit, length 20.
//   A  20 capsule chasers, each casting 11 rays at a player capsule every step and moving with a slide,
//      then one physics step with its contact events drained.
//
// Each runs 200 warm-up steps, then 3000 measured steps (GLOAM_BENCH_STEPS to change); counters give the
// mean and median per step, the share of a 16.67 ms frame, rays per second and heap allocations per step.

#include "platform/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include "alloc/allocation_count.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace gloam {
namespace {

// Measures ray casts and a chase simulation in a physics world filled from a fixed seed. Both
// benchmarks build the same boxes, run warm-up steps untimed, then take a fixed number of
// iterations. They read the clock and the allocation counter themselves around the work of
// interest, hand the time to the library through SetIterationTime and collect it in StepTimes,
// which turns the list into counters at the end. Workload C leaves the world still and changes the
// rays; workload A moves characters and steps the world.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 200;
// GLOAM_BENCH_STEPS shortens a run for a quick look; the figures to compare use the full 3000.
int measuredSteps() {
    // An unset variable, text that is no number, zero and negative values all end up as 3000;
    // "250" gives 250.
    const char* env = std::getenv("GLOAM_BENCH_STEPS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 3000;
}
// Set during static initialisation, which runs from top to bottom within a file. It must stay
// above the BENCHMARK lines, which pass it to Iterations.
const int kMeasuredSteps = measuredSteps();
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr uint32_t kSceneSeed = 20240601;

using Clock = std::chrono::steady_clock;

float uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// The generator is local and seeded here, so each world gets the same boxes whatever its caller
// draws elsewhere. The floor's centre lies 0.5 below zero with a half height of 0.5, which puts
// its top at y = 0.
void buildScene(PhysicsWorld& world) {
    BodyDesc floor;
    floor.shape = Shape::box({50, 0.5f, 50});
    floor.position = {0, -0.5f, 0};
    floor.name = "floor";
    world.addBody(floor);
    std::mt19937 rng(kSceneSeed);
    for (int i = 0; i < 500; ++i) {
        BodyDesc box;
        // Braces evaluate their items from left to right, so the order of the draws is fixed.
        const Vec3 h{uniform(rng, 0.5f, 1.5f), uniform(rng, 0.5f, 1.5f), uniform(rng, 0.5f, 1.5f)};
        box.shape = Shape::box(h);
        // The half height serves as the centre's height, so each box stands on the floor: h.y =
        // 1.2 spans 0 to 2.4. The farthest side is at 48 + 1.5 = 49.5, still inside the floor's
        // edge at 50. Boxes are not checked against each other and may overlap.
        box.position = {uniform(rng, -48, 48), h.y, uniform(rng, -48, 48)};
        box.user = uint64_t(i + 1);
        world.addBody(box);
    }
}

// Per-step times, summarised into the benchmark's counters.
struct StepTimes {
    std::vector<double> ms;
    // Room for the full run, so adding a time between steps does not have to regrow the list.
    StepTimes() { ms.reserve(kMeasuredSteps); }

    // Sorts the times in place, so their order by step is lost afterwards. The median is the
    // element at half the size, without averaging: index 1500 of 3000. A mean of 1 ms gives a
    // frame share of 6 %. An empty list reports zeros.
    void report(benchmark::State& state, long allocations) {
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double v : ms)
            sum += v;
        const double mean = ms.empty() ? 0 : sum / double(ms.size());
        const double median = ms.empty() ? 0 : ms[ms.size() / 2];
        state.counters["mean_ms"] = mean;
        state.counters["median_ms"] = median;
        state.counters["frame_share_%"] = 100.0 * mean / kFrameMs;
        state.counters["allocs_per_step"] = ms.empty() ? 0 : double(allocations) / double(ms.size());
    }
};

struct Ray {
    Vec3 origin, direction;
};

// Refills the rays in place, so the vector's size sets how many are drawn. The directions have
// unit length: yaw covers the full circle and pitch stays within 0.05 radians, about 3 degrees, of
// level.
void makeRays(std::mt19937& rng, std::vector<Ray>& rays) {
    for (Ray& r : rays) {
        r.origin = {uniform(rng, -50, 50), uniform(rng, 0.3f, 2.5f), uniform(rng, -50, 50)};
        const float yaw = uniform(rng, 0, 2 * kPi), pitch = uniform(rng, -0.05f, 0.05f);
        r.direction = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    }
}

void BM_RaysWorkloadC(benchmark::State& state) {
    PhysicsWorld world;
    buildScene(world);
    world.step(kStep);
    std::mt19937 rng(7);
    std::vector<Ray> rays(20000);
    StepTimes times;
    long hits = 0, allocations = 0;
    // The rays are drawn before the counter and the clock are read, so only the casts are
    // measured.
    auto frame = [&] {
        makeRays(rng, rays);
        const long before = static_cast<long>(gloam::allocationCount());
        const auto start = Clock::now();
        for (const Ray& r : rays)
            hits += world.raycast(r.origin, r.direction, 20).has_value();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return std::make_pair(ms, static_cast<long>(gloam::allocationCount()) - before);
    };
    for (int i = 0; i < kWarmUpSteps; ++i)
        frame();
    for (auto _ : state) {
        state.PauseTiming();
        const auto [ms, allocs] = frame();
        state.ResumeTiming();
        state.SetIterationTime(ms / 1000.0);
        times.ms.push_back(ms);
        allocations += allocs;
    }
    benchmark::DoNotOptimize(hits);
    times.report(state, allocations);
    double sum = 0;
    for (double v : times.ms)
        sum += v;
    // The sum is in milliseconds: steps of 4 ms each give 20000 / 0.004 = 5 million rays per
    // second.
    state.counters["rays_per_s"] = 20000.0 * double(times.ms.size()) / (sum / 1000.0);
    // Hits were counted during warm-up too, so those steps belong in the divisor.
    state.counters["hit_share"] = double(hits) / (20000.0 * double(kWarmUpSteps + times.ms.size()));
}
BENCHMARK(BM_RaysWorkloadC)->Iterations(kMeasuredSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chasers of workload A, without navigation.
struct ChaseScene {
    PhysicsWorld world;
    std::mt19937 rng{99};
    BodyId player;
    float playerAngle = 0;
    struct Chaser {
        BodyId id;
        Vec3 patrol;
        float patrolTime = 0;
    };
    std::vector<Chaser> chasers;
    std::vector<ContactEvent> events;
    std::vector<BodyId> overlaps;
    long seen = 0;

    // The centre sits at half the height, which makes the body's position the point between its
    // feet.
    static CharacterDesc capsule(Vec3 feet, uint64_t user) {
        CharacterDesc d;
        d.settings.radius = 0.4f;
        d.settings.height = 1.8f;
        d.settings.center = {0, 0.9f, 0};
        d.settings.stepOffset = 0.3f;
        d.position = feet;
        d.user = user;
        return d;
    }

    // The sphere spans heights 0.1 to 1.9, so it clears the floor's top at 0 and the floor never
    // makes a spot look taken.
    bool isFree(Vec3 feet) {
        world.overlapSphere(feet + Vec3{0, 1.0f, 0}, 0.9f, overlaps, kAllLayers);
        return overlaps.empty();
    }

    // Draws until a spot is free, with no limit on tries, so the area must keep some open ground.
    Vec3 freeSpot(float extent) {
        for (;;) {
            const Vec3 p{uniform(rng, -extent, extent), 0, uniform(rng, -extent, extent)};
            if (isFree(p)) return p;
        }
    }

    ChaseScene() {
        buildScene(world);
        // This is the point at angle 0 of the circle that step() leads the player along, so the
        // first move is a small one.
        player = world.addCharacter(capsule({20, 0, 0}, 1000));
        for (int i = 0; i < 20; ++i) {
            const BodyId id = world.addCharacter(capsule(freeSpot(45), uint64_t(2000 + i)));
            chasers.push_back({id, freeSpot(45), 0});
        }
        events.reserve(256);
    }

    // Aims from eye height at the middle of the player's capsule and fans the rays out sideways. A
    // box in front hides the player, since only the first hit of each ray counts.
    bool sees(Vec3 feet) {
        const Vec3 eye = feet + Vec3{0, 1.6f, 0};
        const Vec3 target = world.pose(player).position + Vec3{0, 0.9f, 0};
        const Vec3 to = target - eye;
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        const float yaw = std::atan2(to.x, to.z), pitch = std::atan2(to.y, flat);
        bool found = false;
        for (int k = 0; k < 11; ++k) {
            // Turns k into offsets that alternate around the centre: 0, +5, -5, +10, -10 and so on
            // to +25 and -25 degrees.
            const int step = (k + 1) / 2;
            const float offset = float(k % 2 ? step : -step) * 5.0f * kDeg2Rad;
            const Vec3 dir{std::sin(yaw + offset) * std::cos(pitch), std::sin(pitch),
                           std::cos(yaw + offset) * std::cos(pitch)};
            const auto hit = world.raycast(eye, dir, 20);
            // The loop goes on after a hit, so each call casts 11 rays and the load does not
            // depend on what is seen.
            if (hit && hit->body == player) found = true;
        }
        return found;
    }

    void step() {
        playerAngle += 0.1f * kStep;
        const Vec3 onCircle{20 * std::cos(playerAngle), 0, 20 * std::sin(playerAngle)};
        const Vec3 playerFeet = world.pose(player).position;
        // The move is the gap between the circle and where the player really stands, so ground
        // lost to an obstacle is asked for again on the next step.
        world.moveCharacter(player, Vec3{onCircle.x - playerFeet.x, -2 * kStep, onCircle.z - playerFeet.z});
        for (Chaser& c : chasers) {
            const Vec3 feet = world.pose(c.id).position;
            Vec3 goal;
            float speed;
            if (sees(feet)) {
                ++seen;
                goal = world.pose(player).position;
                speed = 3.5f;
            } else {
                c.patrolTime += kStep;
                Vec3 flat = c.patrol - feet;
                flat.y = 0;
                // The time limit frees a chaser that is stuck behind a box. The clock runs only
                // while the player is out of sight, and the search for a new spot counts towards
                // the step's time.
                if (flat.magnitude() < 0.5f || c.patrolTime > 10) {
                    c.patrol = freeSpot(45);
                    c.patrolTime = 0;
                }
                goal = c.patrol;
                speed = 2.0f;
            }
            Vec3 dir = goal - feet;
            dir.y = 0;
            dir = dir.normalized();
            // At speed 3.5 a step covers 0.07 units, at 2.0 it covers 0.04. The steady downward
            // part presses the capsule to the ground.
            world.moveCharacter(c.id, dir * (speed * kStep) + Vec3{0, -2 * kStep, 0});
        }
        world.step(kStep);
        world.takeEvents(events);
    }
};

void BM_ChasersWorkloadA(benchmark::State& state) {
    ChaseScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i)
        scene.step();
    StepTimes times;
    long allocations = 0;
    for (auto _ : state) {
        const long before = static_cast<long>(gloam::allocationCount());
        const auto start = Clock::now();
        scene.step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        allocations += static_cast<long>(gloam::allocationCount()) - before;
        state.SetIterationTime(ms / 1000.0);
        times.ms.push_back(ms);
    }
    times.report(state, allocations);
    // 20 chasers with 11 rays each.
    state.counters["rays_per_step"] = 220;
    // Sightings include the warm-up: with 3000 measured steps the divisor is 20 * 3200 = 64000.
    state.counters["seen_share"] = double(scene.seen) / (20.0 * double(kWarmUpSteps + times.ms.size()));
}
BENCHMARK(BM_ChasersWorkloadA)->Iterations(kMeasuredSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gloam
