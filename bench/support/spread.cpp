/*
 * Sorts the per-round values, reads the median, quartiles and extremes from them, and judges the
 * interquartile range against a target.
 */
#include "spread.h"

#include <algorithm>

namespace bench {

Spread spread_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto quantile = [&](double q) {
        // Linear interpolation between neighbours: with four values, q = 0.25 gives position 0.75,
        // so the result is values[0] plus three quarters of the step to values[1].
        const double position = q * static_cast<double>(values.size() - 1);
        const size_t below = static_cast<size_t>(position);
        // The clamp keeps `above` in range when the position falls on the last index, as for q = 1
        // or a single value.
        const size_t above = std::min(below + 1, values.size() - 1);
        const double fraction = position - static_cast<double>(below);
        return values[below] + (values[above] - values[below]) * fraction;
    };
    return {quantile(0.5), quantile(0.25), quantile(0.75), values.front(), values.back()};
}

Verdict verdict_of(const Spread& spread, double target, bool higher_is_better) {
    const double worse_end = higher_is_better ? spread.lower_quartile : spread.upper_quartile;
    const double better_end = higher_is_better ? spread.upper_quartile : spread.lower_quartile;
    const auto good = [&](double ratio) { return higher_is_better ? ratio >= target : ratio <= target; };
    if (good(worse_end)) return Verdict::met;
    if (!good(better_end)) return Verdict::missed;
    return Verdict::inconclusive;
}

}  // namespace bench
