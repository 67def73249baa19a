#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace bench {
namespace {

struct Measured {
    double nanoseconds_per_iteration = 0;
    std::map<std::string, double> counters;
    bool from_median = false;
};

// Prints as usual and keeps, per benchmark, the median of its repetitions (or its only run).
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) {
                errors_[run.run_name.str()] = run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            Measured& measured = measured_[run.run_name.str()];
            if (measured.from_median && !median) continue;
            measured.from_median = median;
            measured.nanoseconds_per_iteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            for (const auto& counter : run.counters) measured.counters[counter.first] = counter.second.value;
        }
    }

    const Measured* find(const std::string& name) const {
        auto found = measured_.find(name);
        return found == measured_.end() ? nullptr : &found->second;
    }

    const std::map<std::string, std::string>& errors() const { return errors_; }

private:
    std::map<std::string, Measured> measured_;
    std::map<std::string, std::string> errors_;
};

std::string format(double value, int precision) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(precision);
    out << value;
    return out.str();
}

std::string describe(const Measured& measured, Measure measure) {
    if (measure == Measure::throughput) {
        auto found = measured.counters.find("items_per_second");
        return found == measured.counters.end() ? "no items/s" : format(found->second / 1e6, 2) + " M/s";
    }
    const double ns = measured.nanoseconds_per_iteration;
    if (ns >= 1e6) return format(ns / 1e6, 2) + " ms";
    if (ns >= 1e4) return format(ns / 1e3, 2) + " us";
    return format(ns, 1) + " ns";
}

bool ratio_of(const Measured& subject, const Measured& baseline, Measure measure, double* ratio) {
    if (measure == Measure::time_per_iteration) {
        if (baseline.nanoseconds_per_iteration <= 0) return false;
        *ratio = subject.nanoseconds_per_iteration / baseline.nanoseconds_per_iteration;
        return true;
    }
    auto s = subject.counters.find("items_per_second");
    auto b = baseline.counters.find("items_per_second");
    if (s == subject.counters.end() || b == baseline.counters.end() || b->second <= 0) return false;
    *ratio = s->second / b->second;
    return true;
}

// Writes the table; answers whether every figure ran and met its target.
bool write_figures(std::ostream& out, const CollectingReporter& reporter, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters) {
    bool all_met = true;
    if (!figures.empty()) {
        out << "| figure | subject | baseline | ratio | target | verdict |\n";
        out << "|---|---|---|---|---|---|\n";
    }
    for (const Figure& figure : figures) {
        const Measured* subject = reporter.find(figure.subject);
        const Measured* baseline = reporter.find(figure.baseline);
        if (subject == nullptr && baseline == nullptr) continue;  // filtered out of this run
        double ratio = 0;
        if (subject == nullptr || baseline == nullptr || !ratio_of(*subject, *baseline, figure.measure, &ratio)) {
            out << "| " << figure.title << " | " << (subject ? "" : "not run: ") << figure.subject << " | "
                << (baseline ? "" : "not run: ") << figure.baseline << " | - | - | NOT MEASURED |\n";
            all_met = false;
            continue;
        }
        const bool higher_is_better = figure.measure == Measure::throughput;
        std::string target = "-";
        std::string verdict = "reported";
        if (figure.target > 0) {
            target = (higher_is_better ? ">= " : "<= ") + format(figure.target, 2) + "x";
            const bool met = higher_is_better ? ratio >= figure.target : ratio <= figure.target;
            verdict = met ? "met" : "MISSED";
            all_met = all_met && met;
        }
        out << "| " << figure.title << " | " << describe(*subject, figure.measure) << " | "
            << describe(*baseline, figure.measure) << " | " << format(ratio, 2) << "x | " << target << " | "
            << verdict << " |\n";
    }
    if (!counters.empty()) {
        out << "\n| counter | benchmark | value | limit | verdict |\n";
        out << "|---|---|---|---|---|\n";
    }
    for (const CounterFigure& counter : counters) {
        const Measured* measured = reporter.find(counter.benchmark);
        if (measured == nullptr) continue;  // filtered out of this run
        auto found = measured->counters.find(counter.counter);
        if (found == measured->counters.end()) {
            out << "| " << counter.title << " | " << counter.benchmark << " | - | - | NOT MEASURED |\n";
            all_met = false;
            continue;
        }
        const double value = found->second * counter.scale;
        std::string limit;
        bool met = true;
        if (counter.at_least >= 0) {
            limit += ">= " + format(counter.at_least, 3) + " ";
            met = met && value >= counter.at_least;
        }
        if (counter.at_most >= 0) {
            limit += "<= " + format(counter.at_most, 3);
            met = met && value <= counter.at_most;
        }
        const std::string verdict = limit.empty() ? "reported" : met ? "met" : "MISSED";
        if (limit.empty()) limit = "-";
        all_met = all_met && met;
        out << "| " << counter.title << " | " << counter.benchmark << " | " << format(value, 3) << " | "
            << limit << " | " << verdict << " |\n";
    }
    for (const auto& error : reporter.errors()) out << "\nerror in " << error.first << ": " << error.second << "\n";
    return all_met && reporter.errors().empty();
}

bool has_flag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], prefix, strlen(prefix)) == 0) return true;
    }
    return false;
}

}  // namespace

int run_and_report(int argc, char** argv, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters) {
    static const char figures_flag[] = "--figures_out=";
    std::string figures_out;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], figures_flag, sizeof figures_flag - 1) == 0) {
            figures_out = argv[i] + sizeof figures_flag - 1;
        } else {
            args.push_back(argv[i]);
        }
    }
    // Side by side: repetitions of subject and baseline interleave in random order.
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates_only[] = "--benchmark_report_aggregates_only=true";
    if (!has_flag(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions);
        args.push_back(interleaving);
        args.push_back(aggregates_only);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::cout << "\n";
    const bool all_met = write_figures(std::cout, reporter, figures, counters);
    if (!figures_out.empty()) {
        std::ofstream file(figures_out);
        write_figures(file, reporter, figures, counters);
        if (!file) {
            fprintf(stderr, "cannot write %s\n", figures_out.c_str());
            return 2;
        }
    }
    return all_met ? 0 : 1;
}

}  // namespace bench
