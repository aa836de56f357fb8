// Workload D: one checkpoint of 70 keys (66 bools, 4 ints) written durably to the save store,
// against the floor of a bare single-row durable commit.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/frame_sampler.h"
#include "bench/workloads.h"
#include "platform/core/log.h"
#include "platform/storage/save_store.h"

namespace gloam::app::bench {

namespace {

constexpr int kBools = 66;
constexpr int kInts = 4;
constexpr int kSaves = 200;

// A scratch store that is removed with the workload.
struct ScratchStore {
    std::filesystem::path dir;
    std::unique_ptr<SaveStore> store;
    ScratchStore() {
        // The process id keeps two benches running at once out of each other's store.
        dir = std::filesystem::temp_directory_path() / cat("gloam-bench-", ::getpid());
        std::filesystem::create_directories(dir);
        store = SaveStore::open(dir / "save.db");
    }
    ~ScratchStore() {
        // The store is closed before its directory goes. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

} // namespace

// Ignores the common step settings: both parts use 10 warm-up calls and kSaves measured ones.
WorkloadReport runCheckpoint(const WorkloadSettings&) {
    WorkloadReport r;
    ScratchStore scratch;
    if (!scratch.store) {
        r.add("error", "could not open a scratch save store", std::nullopt, "");
        return r;
    }
    SaveStore& store = *scratch.store;
    // The keys are built beforehand, so that formatting them is not timed.
    std::vector<std::string> boolKeys, intKeys;
    for (int i = 0; i < kBools; ++i) boolKeys.push_back(cat("flag_", i));
    for (int i = 0; i < kInts; ++i) intKeys.push_back(cat("slot_", i));

    int round = 0;
    const FrameSamples saves = sampleCalls(
        [&] {
            ++round;
            SaveStore::Batch checkpoint(store);
            // Each bool flips from one round to the next: flag_0 is false in round 1 and true in
            // round 2. With the ints taking the round number, a checkpoint rewrites every key with
            // a new value.
            for (int i = 0; i < kBools; ++i) store.setBool(boolKeys[i], (round + i) % 2 == 0);
            for (int i = 0; i < kInts; ++i) store.setInt(intKeys[i], round);
            checkpoint.commit();
        },
        10, kSaves);
    // No batch here, so each call is a commit of its own. `round` runs on from the checkpoints,
    // which makes every value differ from the last.
    const FrameSamples floor = sampleCalls([&] { store.setInt("floor", ++round); }, 10, kSaves);

    r.add("checkpoint_mean_ms", "70-key checkpoint, durable, mean", saves.mean() / 1000, "ms");
    r.add("checkpoint_median_ms", "70-key checkpoint, durable, median", saves.median() / 1000, "ms");
    r.add("commit_mean_ms", "bare single-row durable commit, mean", floor.mean() / 1000, "ms");
    r.add("commit_median_ms", "bare single-row durable commit, median", floor.median() / 1000, "ms");
    // A ratio near 1 means that the commit dominates and the other 69 keys cost little.
    r.add("checkpoint_over_commit", "checkpoint / bare commit", saves.mean() / floor.mean(), "x");
    return r;
}

} // namespace gloam::app::bench
