// The panel's hidden powers: whatever the draw, some of the switches make exactly 10.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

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

using Powers = std::array<std::int32_t, Electric1::kSwitches>;

Powers sorted(Powers p) {
    std::sort(p.begin(), p.end());
    return p;
}

// Every set of five powers the panel's table allows, written out step by step from the table:
// step 0 draws 1 to 7, step 1 draws 2 to what is left of 10, step 2 draws 1 to what is left
// (or a 2 to 7 decoy once 10 is made), step 3 makes up the rest (or a 3 to 7 decoy), and
// step 4 is a 3 to 5 decoy.
std::set<Powers> everyAllowedPanel() {
    std::set<Powers> panels;
    std::array<std::int32_t, Electric1::kSwitches> drawn{};
    std::function<void(int, int)> step = [&](int at, int sum) {
        if (at == Electric1::kSwitches) {
            panels.insert(sorted(drawn));
            return;
        }
        auto each = [&](int low, int high, bool adds) {
            for (int p = low; p <= high; ++p) {
                drawn[static_cast<std::size_t>(at)] = p;
                step(at + 1, adds ? sum + p : sum);
            }
        };
        const bool made = sum == 10;
        switch (at) {
        case 0: each(1, 7, true); break;
        case 1: each(2, 10 - sum, true); break;
        case 2: made ? each(2, 7, false) : each(1, 10 - sum, true); break;
        case 3: made ? each(3, 7, false) : each(10 - sum, 10 - sum, true); break;
        default: each(3, 5, false); break;
        }
    };
    step(0, 0);
    return panels;
}

TEST(PowerDraw, DrawsEveryPanelTheTableAllowsAndNoOther) {
    const std::set<Powers> allowed = everyAllowedPanel();
    std::set<Powers> seen;
    for (std::uint64_t seed = 1; seed <= 40000; ++seed) {
        Random random(seed);
        const Powers panel = sorted(Electric1::drawPowers(random));
        EXPECT_TRUE(allowed.count(panel)) << "seed " << seed << ": " << panel[0] << " " << panel[1] << " "
                                          << panel[2] << " " << panel[3] << " " << panel[4];
        seen.insert(panel);
    }
    EXPECT_EQ(seen.size(), allowed.size()) << "some allowed panels never came up, so some ends of a range are never drawn";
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
