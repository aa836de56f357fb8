// Checkpoint save and load against a real file, every write durable (WAL, synchronous=FULL).
// The file lives in the system's temporary folder unless GLOAM_BENCH_DIR names another: the
// figures are those of that disk's sync.

#include "platform/storage/save_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using gloam::SaveStore;

// A checkpoint's shape: 66 flags and 4 inventory slots, with names of the usual length.
struct CheckpointKeys {
    std::vector<std::string> flags, slots;
    CheckpointKeys() {
        for (int i = 0; i < 66; ++i)
            flags.push_back("checkpoint_flag_" + std::to_string(i));
        for (int i = 0; i < 4; ++i)
            slots.push_back("slot_" + std::to_string(i));
    }
};
const CheckpointKeys kKeys;

// A fresh store in its own folder, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        const char* base = std::getenv("GLOAM_BENCH_DIR");
        dir_ = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().c_str()) /
               ("gloam-bench-save-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        store = SaveStore::open(dir_ / "save.db");
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<SaveStore> store;

  private:
    std::filesystem::path dir_;
};

bool writeCheckpoint(SaveStore& store, int n) {
    return store.batch([&](SaveStore& s) {
        for (const auto& key : kKeys.slots)
            s.setInt(key, n);
        for (const auto& key : kKeys.flags)
            s.setBool(key, n % 2 == 1);
    });
}

void BM_CheckpointWrite(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("could not open the store");
    int n = 0;
    for (auto _ : state) {
        if (!writeCheckpoint(*bench.store, ++n)) return state.SkipWithError("checkpoint failed");
    }
    state.SetItemsProcessed(state.iterations() * 70);
}
BENCHMARK(BM_CheckpointWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int readCheckpoint(const SaveStore& store) {
    int found = 0;
    for (const auto& key : kKeys.slots)
        found += store.getInt(key).has_value();
    for (const auto& key : kKeys.flags)
        found += store.getBool(key).has_value();
    return found;
}

// Each read on its own takes and drops the file's locks.
void BM_CheckpointRead(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store || !writeCheckpoint(*bench.store, 1)) return state.SkipWithError("could not set up");
    for (auto _ : state) {
        const int found = readCheckpoint(*bench.store);
        benchmark::DoNotOptimize(found);
        if (found != 70) return state.SkipWithError("keys missing");
    }
    state.SetItemsProcessed(state.iterations() * 70);
}
BENCHMARK(BM_CheckpointRead)->Unit(benchmark::kMicrosecond);

// The same reads under one Batch: one lock for the whole load.
void BM_CheckpointReadInBatch(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store || !writeCheckpoint(*bench.store, 1)) return state.SkipWithError("could not set up");
    for (auto _ : state) {
        SaveStore::Batch batch(*bench.store);
        const int found = readCheckpoint(*bench.store);
        benchmark::DoNotOptimize(found);
        if (found != 70 || !batch.commit()) return state.SkipWithError("keys missing");
    }
    state.SetItemsProcessed(state.iterations() * 70);
}
BENCHMARK(BM_CheckpointReadInBatch)->Unit(benchmark::kMicrosecond);

// The floor under any durable save: one row, one commit, one sync.
void BM_SingleDurableWrite(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("could not open the store");
    int n = 0;
    for (auto _ : state) {
        if (!bench.store->setInt("LastLevel", ++n)) return state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SingleDurableWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
