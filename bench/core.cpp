// The engine core's frame loop and sequences, one frame (or one start) per iteration.
// Frames are of one fixed step (0.02 s), after 200 warm-up steps, as in `gloam bench`.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc/allocation_count.h"
#include "bench/bench_components.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

using namespace gloam;
using namespace gloam::app::bench;

namespace {

constexpr int kComponents = 1000;
constexpr int kWarmupSteps = 200;

template <class T> std::vector<T*> populate(Engine& engine, int count = kComponents) {
    std::vector<T*> out;
    for (int i = 0; i < count; ++i)
        out.push_back(&engine.scene().createObject("Object").addComponent<T>());
    return out;
}

void warmUp(Engine& engine) {
    for (int i = 0; i < kWarmupSteps; ++i)
        engine.step(Time::kFixedStep);
}

// Runs the timed loop, one frame an iteration, and reports heap allocations per frame.
void stepFrames(benchmark::State& state, Engine& engine) {
    warmUp(engine);
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        engine.step(Time::kFixedStep);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocationCount() - before),
                                                            benchmark::Counter::kAvgIterations);
    if (!allocationCountingActive()) state.SetLabel("allocations not counted");
}

void emptyFrame(benchmark::State& state) {
    Engine engine;
    stepFrames(state, engine);
}
BENCHMARK(emptyFrame);

void frameOf1000Updates(benchmark::State& state) {
    Engine engine;
    populate<Ticker>(engine);
    stepFrames(state, engine);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(frameOf1000Updates);

void frameOf1000IdleComponents(benchmark::State& state) {
    Engine engine;
    populate<Idle>(engine);
    stepFrames(state, engine);
}
BENCHMARK(frameOf1000IdleComponents);

void resume1000SequencesEachFrame(benchmark::State& state) {
    Engine engine;
    for (Looper* l : populate<Looper>(engine))
        l->startSequence(l->everyFrame());
    stepFrames(state, engine);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(resume1000SequencesEachFrame);

void frameWith1000WaitingSequences(benchmark::State& state) {
    Engine engine;
    for (Looper* l : populate<Looper>(engine))
        l->startSequence(l->everyTenthOfASecond());
    stepFrames(state, engine);
}
BENCHMARK(frameWith1000WaitingSequences);

// One start of a sequence that ends within its first step: its coroutine frame is made and freed.
void startSequence(benchmark::State& state) {
    Engine engine;
    Starter& starter = *populate<Starter>(engine, 1).front();
    starter.setEnabled(false); // its own update would start more
    warmUp(engine);
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        starter.startSequence(starter.once());
    state.counters["allocs_per_start"] = benchmark::Counter(static_cast<double>(allocationCount() - before),
                                                            benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(startSequence);

// The steady state of a busy scene: updates, sequences resumed every frame and sequences
// waiting, side by side. The counter is the figure to watch; it should read 0.
void steadyStateAllocations(benchmark::State& state) {
    Engine engine;
    populate<Ticker>(engine);
    for (Looper* l : populate<Looper>(engine, kComponents / 2))
        l->startSequence(l->everyFrame());
    for (Looper* l : populate<Looper>(engine, kComponents / 2))
        l->startSequence(l->everyTenthOfASecond());
    stepFrames(state, engine);
}
BENCHMARK(steadyStateAllocations);

} // namespace
