// The statistics of the figures: the spread of per-round values and the verdict against a target.
#pragma once

#include <vector>

namespace bench {

struct Spread {
    double median = 0;
    double lower_quartile = 0;
    double upper_quartile = 0;
    double min = 0;
    double max = 0;
};

// Median, quartiles (linear interpolation between order statistics) and extremes; `values` must
// not be empty.
Spread spread_of(std::vector<double> values);

enum class Verdict { met, missed, inconclusive };

// Against a target that the ratio must stay at or below (or, with `higher_is_better`, at or
// above): met when the whole interquartile range is on the good side, missed when it is all on
// the bad side, inconclusive when the range crosses the target.
Verdict verdict_of(const Spread& spread, double target, bool higher_is_better);

}  // namespace bench
