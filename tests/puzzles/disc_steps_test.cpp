// Disc positions: whole steps of 18 degrees, the same when they are a whole turn apart.

#include <gtest/gtest.h>

#include "puzzles/disc_puzzle.h"

namespace gloam {
namespace {

TEST(DiscSteps, PositionsReduceIntoOneTurnCountingNegativeOnesUpward) {
    const struct {
        std::int32_t position, reduced;
    } cases[] = {{0, 0}, {19, 19}, {20, 0}, {-1, 19}, {-20, 0}, {-21, 19}, {39, 19}, {45, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(disc::reduced(c.position), c.reduced) << c.position;
}

TEST(DiscSteps, DiscsLineUpWhenEveryPositionIsTheFirstsModuloATurn) {
    const struct {
        std::vector<std::int32_t> positions;
        bool linedUp;
    } cases[] = {{{3, 23, -17}, true}, {{7}, true}, {{-1, 19}, true}, {{5, 5, 6}, false}, {{0, 10}, false}, {{}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(disc::linedUp(c.positions), c.linedUp) << ::testing::PrintToString(c.positions);
}

} // namespace
} // namespace gloam
