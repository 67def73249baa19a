/*
 * Tests bench::spread_of, which reduces samples to a median, quartiles and extremes, and
 * bench::verdict_of, which judges such a spread against a target. The quartile expectations fit
 * linear interpolation at position (n − 1)·p of the sorted values. The verdict cases show that
 * only the interquartile range decides. For a time target the verdict is met when the upper
 * quartile is at or below the target, missed when the lower quartile is above it, and inconclusive
 * otherwise. A throughput target mirrors this.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "spread.h"

namespace {

using bench::Spread;
using bench::Verdict;

TEST(Spread, OddCountGivesOrderStatistics) {
    // Unsorted on purpose: nine values, quartiles at positions 2 and 6 of the sorted list.
    const Spread s = bench::spread_of({9, 1, 8, 2, 7, 3, 6, 4, 5});
    EXPECT_DOUBLE_EQ(s.median, 5);
    EXPECT_DOUBLE_EQ(s.lower_quartile, 3);
    EXPECT_DOUBLE_EQ(s.upper_quartile, 7);
    EXPECT_DOUBLE_EQ(s.min, 1);
    EXPECT_DOUBLE_EQ(s.max, 9);
}

// Sorted as 1, 2, 3, 4: the median sits at position 1.5 (2.5), the lower quartile at 0.75 (1 +
// 0.75·1 = 1.75), and the upper quartile at 2.25 (3.25).
TEST(Spread, EvenCountInterpolates) {
    const Spread s = bench::spread_of({4, 1, 3, 2});
    EXPECT_DOUBLE_EQ(s.median, 2.5);
    EXPECT_DOUBLE_EQ(s.lower_quartile, 1.75);
    EXPECT_DOUBLE_EQ(s.upper_quartile, 3.25);
}

TEST(Spread, OneValueIsItsOwnSpread) {
    const Spread s = bench::spread_of({1.2});
    EXPECT_DOUBLE_EQ(s.median, 1.2);
    EXPECT_DOUBLE_EQ(s.lower_quartile, 1.2);
    EXPECT_DOUBLE_EQ(s.upper_quartile, 1.2);
    EXPECT_DOUBLE_EQ(s.min, 1.2);
    EXPECT_DOUBLE_EQ(s.max, 1.2);
}

struct VerdictCase {
    std::string name;
    double lower_quartile;
    double upper_quartile;
    double target;
    bool higher_is_better;
    Verdict expected;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, FollowsTheInterquartileRange) {
    const VerdictCase& c = GetParam();
    Spread s;
    s.lower_quartile = c.lower_quartile;
    s.upper_quartile = c.upper_quartile;
    // Only the quartiles matter to these cases; the median is set to their midpoint so that the
    // spread stays ordered.
    s.median = (c.lower_quartile + c.upper_quartile) / 2;
    // The extremes lie outside the target on both sides: they must not decide.
    s.min = c.target / 10;
    s.max = c.target * 10;
    EXPECT_EQ(bench::verdict_of(s, c.target, c.higher_is_better), c.expected);
}

// The last argument names each instance after its case, so these names must stay unique and
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(
        VerdictCase{"below_time_target", 1.05, 1.12, 1.15, false, Verdict::met},
        VerdictCase{"upper_quartile_on_time_target", 1.05, 1.15, 1.15, false, Verdict::met},
        VerdictCase{"crossing_time_target", 1.10, 1.20, 1.15, false, Verdict::inconclusive},
        VerdictCase{"lower_quartile_on_time_target", 1.15, 1.30, 1.15, false, Verdict::inconclusive},
        VerdictCase{"above_time_target", 1.16, 1.30, 1.15, false, Verdict::missed},
        VerdictCase{"above_throughput_target", 2.1, 2.5, 2.0, true, Verdict::met},
        VerdictCase{"crossing_throughput_target", 1.9, 2.1, 2.0, true, Verdict::inconclusive},
        VerdictCase{"below_throughput_target", 1.5, 1.9, 2.0, true, Verdict::missed}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

}  // namespace
