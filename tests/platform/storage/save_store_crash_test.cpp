// Killing the game mid-checkpoint: the store must come back holding one whole checkpoint.

#include "platform/storage/save_store.h"
#include "storage_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace gloam {
namespace {

using testing::ScratchDir;

constexpr int kKills = 300;
constexpr int kBools = 66;
constexpr int kInts = 4;

const std::vector<std::string>& boolKeys() {
    static const auto keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kBools; ++i)
            k.push_back("flag_" + std::to_string(i));
        return k;
    }();
    return keys;
}

const std::vector<std::string>& intKeys() {
    static const std::vector<std::string> keys = {"slot_0", "slot_1", "slot_2", "slot_3"};
    return keys;
}

// Every key carries checkpoint n: the ints hold it, bool i holds its bit i % 32, so any two
// checkpoints differ in some key (n and n + 1 always differ in bit 0, the first flag).
bool bitOf(std::int32_t n, int i) {
    return (static_cast<std::uint32_t>(n) >> (i % 32)) & 1u;
}

// The child: checkpoint after checkpoint, each reported on `report` once its commit returns.
[[noreturn]] void writeForever(const std::filesystem::path& path, int report) {
    auto store = SaveStore::open(path);
    if (!store) _exit(3);
    std::int32_t n = store->getInt("slot_0").value_or(0);
    for (;;) {
        ++n;
        const bool ok = store->batch([&](SaveStore& s) {
            for (const auto& key : intKeys())
                s.setInt(key, n);
            for (int i = 0; i < kBools; ++i)
                s.setBool(boolKeys()[i], bitOf(n, i));
        });
        if (!ok) _exit(4);
        if (write(report, &n, sizeof n) != sizeof n) _exit(5);
    }
}

TEST(SaveStoreCrash, KillsMidCheckpointLeaveOneWholeCheckpoint) {
    ScratchDir dir;
    const auto path = dir / "save.db";
    std::mt19937 random(20261223); // fixed: the same kill moments every run
    std::uniform_int_distribution<int> delayMicros(0, 12000);

    std::int32_t floor = 0; // the newest checkpoint known to have committed
    // How the kills fell: before any checkpoint existed, with the checkpoint under way lost
    // (the one before it found), or with it found (killed while its commit was syncing).
    int beforeAny = 0, previousFound = 0, inFlightFound = 0, checkpointsWritten = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeForever(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        std::int32_t reported = 0, n = 0;
        while (read(pipeEnds[0], &n, sizeof n) == sizeof n)
            reported = n;
        close(pipeEnds[0]);
        if (reported > 0) {
            checkpointsWritten += reported - floor;
            floor = reported;
        }

        std::string message;
        const auto store = SaveStore::open(path, &message);
        ASSERT_TRUE(store) << "after kill " << kill << ": " << message;
        const auto entries = store->entries();
        if (entries.empty()) {
            ASSERT_EQ(floor, 0) << "after kill " << kill << " a committed checkpoint was lost";
            ++beforeAny;
            continue;
        }
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(kBools + kInts)) << "after kill " << kill;
        const std::int32_t found = store->getInt("slot_0").value_or(-1);
        // The commit that was under way may have landed before its report went out.
        ASSERT_TRUE(found == floor || found == floor + 1)
            << "after kill " << kill << ": found checkpoint " << found << ", last committed " << floor;
        for (const auto& key : intKeys())
            ASSERT_EQ(store->getInt(key), found) << key << " after kill " << kill;
        for (int i = 0; i < kBools; ++i)
            ASSERT_EQ(store->getBool(boolKeys()[i]), bitOf(found, i))
                << boolKeys()[i] << " after kill " << kill;
        if (found == floor + 1) {
            ++inFlightFound;
            ++checkpointsWritten;
            floor = found;
        } else {
            ++previousFound;
        }
    }
    for (const auto& name : dir.names())
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    std::cout << "[ measured ] " << kKills << " kills over " << checkpointsWritten
              << " checkpoints: " << beforeAny << " before the first, " << previousFound
              << " lost the one under way, " << inFlightFound
              << " found it committed; every reopen held one whole checkpoint\n";
    RecordProperty("kills", kKills);
    RecordProperty("checkpoints", checkpointsWritten);
}

} // namespace
} // namespace gloam
