// The panel's hidden powers: whatever the draw, some of the switches make exactly 10.

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "puzzles/electric1.h"

using namespace gloam;

namespace {

TEST(PowerDraw, EveryPanelHasASolutionOfTwoToFourSwitchesAndEveryPowerInRange) {
    for (std::uint64_t seed = 1; seed <= 5000; ++seed) {
        Random random(seed);
        const auto power = Electric1::drawPowers(random);
        int fewest = Electric1::kSwitches + 1;
        int total = 0;
        for (int mask = 1; mask < (1 << Electric1::kSwitches); ++mask) {
            int sum = 0, count = 0;
            for (int i = 0; i < Electric1::kSwitches; ++i)
                if (mask & (1 << i)) sum += power[static_cast<std::size_t>(i)], ++count;
            if (sum == Electric1::kFullLoad) fewest = std::min(fewest, count);
        }
        for (std::int32_t p : power) {
            EXPECT_GE(p, 1) << "seed " << seed;
            EXPECT_LE(p, 9) << "seed " << seed; // 2 to 9 after a first power of 1
            total += p;
        }
        EXPECT_GE(fewest, 2) << "seed " << seed;
        EXPECT_LE(fewest, 4) << "seed " << seed;
        EXPECT_GT(total, Electric1::kFullLoad) << "seed " << seed << ": every switch on always trips";
    }
}

TEST(PowerDraw, EverySwitchIsSometimesNeededAndSometimesADecoy) {
    // Switches are taken from the pool at random, so no lever is always the first or the decoy.
    std::array<int, Electric1::kSwitches> needed{}, decoy{};
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        Random random(seed);
        const auto power = Electric1::drawPowers(random);
        int inSomeSolution = 0;
        for (int mask = 1; mask < (1 << Electric1::kSwitches); ++mask) {
            int sum = 0;
            for (int i = 0; i < Electric1::kSwitches; ++i)
                if (mask & (1 << i)) sum += power[static_cast<std::size_t>(i)];
            if (sum == Electric1::kFullLoad) inSomeSolution |= mask;
        }
        for (std::size_t i = 0; i < power.size(); ++i)
            ++(inSomeSolution & (1 << i) ? needed : decoy)[i];
    }
    for (std::size_t i = 0; i < needed.size(); ++i) {
        EXPECT_GT(needed[i], 150) << "switch " << i;
        EXPECT_GT(decoy[i], 15) << "switch " << i;
    }
}

} // namespace
