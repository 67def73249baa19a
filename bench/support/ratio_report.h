// Runs the registered benchmarks in rounds and reports each figure as a ratio of two benchmarks
// measured in the same run: every round runs each benchmark once, in a fresh random order, and
// the subject of a round is paired with the baseline of the same round. A figure is the median of
// those per-round ratios with their interquartile range and their extremes.
#pragma once

#include <string>
#include <vector>

#include "spread.h"

namespace bench {

enum class Measure {
    time_per_iteration,  // real time per iteration; ratio = subject / baseline (lower is better)
    throughput,          // items per second; ratio = subject / baseline (higher is better)
    counter,             // a per-iteration counter (one step of a start-up); lower is better
};

struct Figure {
    std::string title;
    std::string subject;   // benchmark name as Google Benchmark reports it
    std::string baseline;  // the same, for the baseline
    Measure measure = Measure::time_per_iteration;
    double target = 0;     // the largest (time) or smallest (throughput) acceptable ratio; 0: none
    std::string counter = {};  // with Measure::counter: the counter compared
};

// A per-iteration counter of one benchmark, printed beside the ratios (allocations, for one).
struct CounterFigure {
    std::string title;
    std::string benchmark;
    std::string counter;
    double at_least = -1;  // the figure fails below it; negative: no lower limit
    double at_most = -1;   // the figure fails above it; negative: no upper limit
    double scale = 1;      // shown and compared as counter * scale (1e9: seconds as ns)
};

// Counters of two benchmarks side by side, one row per counter (the steps of a start-up, for
// one); a counter that a benchmark lacks shows as "-".
struct CounterComparison {
    std::string subject;         // benchmark names
    std::string baseline;
    std::string subject_label;   // column headings
    std::string baseline_label;
    std::vector<std::pair<std::string, std::string>> rows;  // row title, counter name
};

// Runs --benchmark_repetitions rounds (9 unless given), prints the figures as a Markdown table
// (and into --figures_out=FILE when given), and returns 1 when a figure misses its target or its
// benchmarks did not run. An inconclusive figure does not fail the run.
int run_and_report(int argc, char** argv, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters = {},
                   const std::vector<CounterComparison>& comparisons = {});

}  // namespace bench
