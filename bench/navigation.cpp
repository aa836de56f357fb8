// Navigation costs on the shared benchmark level: baking its navigation mesh, path queries,
// and one crowd update of 50 agents walking to random destinations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "alloc/allocation_count.h"
#include "workload_scene.h"


namespace gloam::bench {
namespace {

// Times baking a navigation mesh, finding paths on it and updating a crowd that walks over it. The
// level's boxes pass through workloadGeometry into either a fresh build per iteration or
// workloadMesh, which bakes once and is shared by the path and crowd benchmarks. Those pick their
// points on the mesh with fixed-seed generators, so repeated runs of one build ask the same
// questions. Path pairs and agents are set up before the timed loops.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 50;

NavGeometry workloadGeometry() {
    NavGeometry g;
    g.addBox(kWorkloadFloorCenter, kWorkloadFloorHalf);
    for (const WorkloadBox& b : workloadBoxes())
        g.addBox(b.center, b.halfExtents);
    return g;
}

NavBuildSettings workloadSettings(int tileSize, int threads = 1) {
    NavBuildSettings s; // radius 0.5, height 1.8, cells 0.3 x 0.2
    s.tileSize = tileSize;
    s.threads = threads;
    return s;
}

// Baked on the first call and kept until the program ends, so references to it stay valid, and a
// benchmark function that the library calls several times pays for no second bake. A failed build
// aborts because the callers use the mesh without a check.
const std::shared_ptr<const NavMesh>& workloadMesh() {
    static const std::shared_ptr<const NavMesh> mesh = [] {
        NavBuildResult r = NavMesh::build(workloadGeometry(), workloadSettings(64), "benchmark level");
        if (!r) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            std::abort();
        }
        return std::shared_ptr<const NavMesh>(std::move(r.mesh));
    }();
    return mesh;
}

// A random point of the mesh (one near a random spot of the floor).
Vec3 randomMeshPoint(const NavMesh& mesh, std::mt19937& rng) {
    // Spots that have no mesh within the search box around them, such as the inside of a large
    // obstacle, are thrown away and drawn again. The loop has no other exit, so the mesh must have
    // some surface within this range.
    std::uniform_real_distribution<float> place(-48.0f, 48.0f);
    for (;;)
        if (auto p = mesh.nearestPoint({place(rng), 0.0f, place(rng)}, {1.0f, 2.0f, 1.0f})) return *p;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavGeometry geometry = workloadGeometry();
    const NavBuildSettings settings =
        workloadSettings(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Each iteration builds from the same input, so the figures kept from the last build stand for
    // the whole run.
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        NavBuildResult r = NavMesh::build(geometry, settings);
        if (!r) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        polygons = r.mesh->polygonCount();
        tiles = r.mesh->tileCount();
        benchmark::DoNotOptimize(r.mesh);
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
}
// Arguments: tile size in cells (0: one tile), threads.
BENCHMARK(BM_NavMeshBuild)
    ->ArgNames({"tile", "threads"})
    ->Args({0, 1})
    ->Args({32, 1})
    ->Args({64, 1})
    ->Args({128, 1})
    ->Args({64, 4})
    ->Args({64, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_FindPath(benchmark::State& state) {
    const NavMesh& mesh = *workloadMesh();
    std::mt19937 rng(7);
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < 256; ++i)
        pairs.emplace_back(randomMeshPoint(mesh, rng), randomMeshPoint(mesh, rng));
    // One path object serves all the queries, so storage it already holds can be used again
    // instead of being timed as new.
    NavPath path;
    std::size_t i = 0;
    double corners = 0;
    for (auto _ : state) {
        // The index wraps round the prepared pairs: iteration 257 has i = 256 and takes pair 0
        // again.
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(mesh.findPath(from, to, path));
        corners += static_cast<double>(path.corners.size());
    }
    state.counters["corners"] = benchmark::Counter(corners, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

// 50 agents walking to random destinations, a new one on arrival: one update per iteration,
// the replanning of the agents that arrive included.
void BM_CrowdUpdate(benchmark::State& state) {
    const auto& mesh = workloadMesh();
    NavCrowd crowd(mesh);
    std::mt19937 rng(11);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < kAgents; ++i) {
        ids.push_back(crowd.addAgent(randomMeshPoint(*mesh, rng)));
        crowd.setDestination(ids.back(), randomMeshPoint(*mesh, rng));
    }
    // An agent still waiting for its path keeps its destination; one within 0.5 of its goal gets
    // another. The random point is drawn inside the step, so that search is part of the measured
    // time.
    const auto step = [&] {
        for (const NavAgentId id : ids)
            if (!crowd.pathPending(id) && Vec3::distance(crowd.position(id), crowd.destination(id)) < 0.5f)
                crowd.setDestination(id, randomMeshPoint(*mesh, rng));
        crowd.update(kFrame);
    };
    for (int i = 0; i < 200; ++i)
        step(); // warm-up
    const auto before = gloam::allocationCount();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++frames;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Keeps the two divisions below defined if the loop ran no iteration.
    frames = std::max(frames, 1LL);
    state.counters["allocs/update"] =
        static_cast<double>(gloam::allocationCount() - before) / static_cast<double>(frames);
    // Share of a 60 Hz frame used by one update: 50 microseconds gives 100 * 0.00005 * 60 = 0.3 %.
    state.counters["frame%"] = 100.0 * spent.count() / static_cast<double>(frames) / (1.0 / 60.0);
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

// The worst frame: all 50 agents get new destinations at once and plan in the same update.
void BM_CrowdUpdateAllReplan(benchmark::State& state) {
    const auto& mesh = workloadMesh();
    NavCrowd crowd(mesh);
    std::mt19937 rng(13);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < kAgents; ++i)
        ids.push_back(crowd.addAgent(randomMeshPoint(*mesh, rng)));
    // 3200 targets last for 64 iterations of 50 agents; the 65th hands each agent its first target
    // again.
    std::vector<Vec3> targets;
    for (int i = 0; i < 64 * kAgents; ++i)
        targets.push_back(randomMeshPoint(*mesh, rng));
    std::size_t next = 0;
    for (auto _ : state) {
        // Handing out the destinations is kept off the clock, which leaves the update that follows
        // as the measured work.
        state.PauseTiming();
        for (const NavAgentId id : ids)
            crowd.setDestination(id, targets[next++ % targets.size()]);
        state.ResumeTiming();
        crowd.update(kFrame);
    }
}
BENCHMARK(BM_CrowdUpdateAllReplan)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gloam::bench
