/*
 * Checks how segment contacts, arriving one by one in no fixed order, become sorted runs of
 * neighbouring indices, and how many runs of a new state count as begun against an old one. Both
 * tests walk a table whose case name is printed on failure.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/physics/OverlapRuns.h"

namespace {

using Run = OverlapRuns::Run;

struct TouchCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, int>> touches;  // segment, +1 begin / -1 end
    std::vector<Run> runs;
};

// Contacts are counted per segment: two begins and one end on segment 3 leave it touched, while an
// end without a begin changes nothing.
const TouchCase kTouchCases[] = {
    {"NeighboursMergeFromBothSides", {{3, 1}, {5, 1}, {4, 1}}, {{3, 5}}},
    {"EndInTheMiddleSplits", {{3, 1}, {4, 1}, {5, 1}, {4, -1}}, {{3, 3}, {5, 5}}},
    {"EndsShrinkARunFromEitherSide", {{7, 1}, {6, 1}, {5, 1}, {7, -1}, {5, -1}}, {{6, 6}}},
    {"SecondContactKeepsTheSegment", {{3, 1}, {3, 1}, {3, -1}}, {{3, 3}}},
    {"EndNeverSeenBeginIsIgnored", {{3, -1}, {0, 1}, {1, 1}, {0, -1}, {0, -1}}, {{1, 1}}},
    {"GapsStaySeparate", {{9, 1}, {1, 1}, {5, 1}}, {{1, 1}, {5, 5}, {9, 9}}},
};

TEST(OverlapRuns, TouchesKeepMaximalRuns) {
    for (const TouchCase& c : kTouchCases) {
        OverlapRuns runs;
        for (auto [segment, delta] : c.touches) runs.Touch(segment, delta);
        EXPECT_EQ(runs.runs(), c.runs) << c.name;
    }
}

struct BegunCase {
    const char* name;
    std::vector<Run> before, now;
    std::size_t begun;
};

// Sharing one index is enough to continue; being adjacent is not. In Mixed, 3 to 8 continues both
// old runs, but 10 to 12 begins although 9 was touched.
const BegunCase kBegunCases[] = {
    {"FirstRun", {}, {{0, 2}}, 1},
    {"GrowingRunContinues", {{0, 2}}, {{0, 3}}, 0},
    {"SecondRunBegins", {{0, 2}}, {{0, 2}, {5, 6}}, 1},
    {"SplitRunContinuesOnBothSides", {{0, 5}}, {{0, 1}, {4, 5}}, 0},
    {"MergedRunsContinue", {{0, 1}, {4, 5}}, {{0, 5}}, 0},
    {"RunMovedToOtherSegmentsBegins", {{0, 2}}, {{3, 4}}, 1},
    {"Mixed", {{2, 3}, {8, 9}}, {{0, 0}, {3, 8}, {10, 12}}, 2},
    {"NothingLeft", {{0, 2}}, {}, 0},
};

TEST(OverlapRuns, RunsSharingNoSegmentWithAnOldRunBegin) {
    for (const BegunCase& c : kBegunCases)
        EXPECT_EQ(OverlapRuns::CountBegun(c.before, c.now), c.begun) << c.name;
}

}  // namespace
