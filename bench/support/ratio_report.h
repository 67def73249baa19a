// Runs the registered benchmarks and reports each figure as a ratio of two benchmarks measured
// in the same run: the subject against its baseline, from the medians of interleaved repetitions.
#pragma once

#include <string>
#include <vector>

namespace bench {

enum class Measure {
    time_per_iteration,  // real time per iteration; ratio = subject / baseline (lower is better)
    throughput,          // items per second; ratio = subject / baseline (higher is better)
};

struct Figure {
    std::string title;
    std::string subject;   // benchmark name as Google Benchmark reports it
    std::string baseline;  // the same, for the baseline
    Measure measure = Measure::time_per_iteration;
    double target = 0;     // the largest (time) or smallest (throughput) acceptable ratio; 0: none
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

// Adds interleaved repetitions unless the command line chooses its own, runs every benchmark,
// prints the figures as a Markdown table (and into --figures_out=FILE when given), and
// returns 1 when a figure misses its target or its benchmarks did not run.
int run_and_report(int argc, char** argv, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters = {});

}  // namespace bench
