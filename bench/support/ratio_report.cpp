/*
 * Runs every registered benchmark for several rounds, collects each round's results per benchmark,
 * and then judges and tabulates them. CollectingReporter keeps each non-aggregate run keyed by
 * benchmark name and round number, and run_and_report calls next_round after each
 * RunSpecifiedBenchmarks pass so rounds stay apart. write_figures then pairs a subject with its
 * baseline round by round, checks counters against their limits, and appends the step comparison
 * tables and any errors. The same report goes to standard output and, when --figures_out= is
 * given, to that file; the exit code is 0 when nothing missed or failed, 1 otherwise, and 2 for
 * bad arguments or an unwritable file.
 */
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace bench {
namespace {

// One run's mean time per iteration in nanoseconds, together with its counters by name.
struct Measured {
    double nanoseconds_per_iteration = 0;
    std::map<std::string, double> counters;
};

// Prints as usual (the context once) and keeps every run of every benchmark, in round order.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // RunSpecifiedBenchmarks is called once per round, so the context would otherwise be printed
    // every round; later calls still answer true so that their benchmarks run.
    bool ReportContext(const Context& context) override {
        if (context_printed_) return true;
        context_printed_ = true;
        return ConsoleReporter::ReportContext(context);
    }

    // Aggregate rows are dropped because rounds replace repetitions here. A later error for the
    // same name overwrites the earlier message, and a second run of one name in the same round
    // replaces the first.
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate) continue;
            if (run.error_occurred) {
                errors_[run.run_name.str()] = run.error_message;
                continue;
            }
            Measured measured;
            // The adjusted real time is in the run's own unit; dividing by the unit's multiplier
            // gives seconds and multiplying by 1e9 gives nanoseconds, e.g. 250 ms: 250 / 1e3 * 1e9
            // = 2.5e8 ns.
            measured.nanoseconds_per_iteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            for (const auto& counter : run.counters) measured.counters[counter.first] = counter.second.value;
            rounds_[run.run_name.str()][round_] = measured;
        }
    }

    // Must be called between passes; otherwise the next pass overwrites this round's entries.
    void next_round() { ++round_; }

    // The runs of one benchmark by round; null when it never ran.
    const std::map<int, Measured>* find(const std::string& name) const {
        // The pointer refers into rounds_ and stays valid while the reporter is not modified.
        auto found = rounds_.find(name);
        return found == rounds_.end() ? nullptr : &found->second;
    }

    const std::map<std::string, std::string>& errors() const { return errors_; }

private:
    bool context_printed_ = false;
    int round_ = 0;
    std::map<std::string, std::map<int, Measured>> rounds_;
    std::map<std::string, std::string> errors_;
};

std::string format(double value, int precision) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(precision);
    out << value;
    return out.str();
}

std::string describe_time(double ns) {
    if (ns >= 1e6) return format(ns / 1e6, 2) + " ms";
    if (ns >= 1e4) return format(ns / 1e3, 2) + " us";
    return format(ns, 1) + " ns";
}

// The value a figure compares, from one run; false when the run lacks it.
bool value_of(const Measured& measured, const Figure& figure, double* value) {
    // Zero or negative values count as missing, which also keeps a zero baseline out of the
    // ratio's divisor.
    if (figure.measure == Measure::time_per_iteration) {
        *value = measured.nanoseconds_per_iteration;
        return *value > 0;
    }
    // Throughput figures read the library's items_per_second counter, which exists only when
    // SetItemsProcessed was called.
    auto found = measured.counters.find(figure.measure == Measure::counter ? figure.counter : "items_per_second");
    if (found == measured.counters.end()) return false;
    *value = found->second;
    return *value > 0;
}

std::string describe(double value, Measure measure) {
    switch (measure) {
        // Throughput is shown in millions per second, e.g. 3.4e7 items/s gives "34.00 M/s".
        case Measure::throughput: return format(value / 1e6, 2) + " M/s";
        case Measure::counter: return format(value, 2);
        case Measure::time_per_iteration: break;
    }
    return describe_time(value);
}

std::string describe_ratio(const Spread& s) {
    // The " | " separators make this one string fill the ratio, IQR and min-max columns of the
    // figure table.
    return format(s.median, 2) + "x | " + format(s.lower_quartile, 2) + "-" + format(s.upper_quartile, 2) + " | " +
           format(s.min, 2) + "-" + format(s.max, 2);
}

const char* verdict_text(Verdict verdict) {
    switch (verdict) {
        case Verdict::met: return "met";
        case Verdict::missed: return "MISSED";
        case Verdict::inconclusive: return "inconclusive (spread crosses target)";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// The per-round values of one counter of one benchmark.
std::map<int, double> counter_rounds(const CollectingReporter& reporter, const std::string& benchmark,
                                     const std::string& counter) {
    std::map<int, double> values;
    // Rounds in which the benchmark lacks the counter are skipped, so a benchmark that never ran
    // yields an empty map.
    const auto* runs = reporter.find(benchmark);
    if (runs == nullptr) return values;
    for (const auto& round : *runs) {
        auto found = round.second.counters.find(counter);
        if (found != round.second.counters.end()) values[round.first] = found->second;
    }
    return values;
}

std::string describe_values(const std::map<int, double>& values) {
    // Shown as median and range, or "-" when there are no values.
    if (values.empty()) return "-";
    std::vector<double> list;
    for (const auto& value : values) list.push_back(value.second);
    const Spread s = spread_of(list);
    return format(s.median, 2) + " (" + format(s.min, 2) + "-" + format(s.max, 2) + ")";
}

void write_comparisons(std::ostream& out, const CollectingReporter& reporter,
                       const std::vector<CounterComparison>& comparisons) {
    for (const CounterComparison& comparison : comparisons) {
        // A table is left out only when neither side ran, for example when a filter excluded both.
        if (reporter.find(comparison.subject) == nullptr && reporter.find(comparison.baseline) == nullptr) continue;
        out << "\n| step | " << comparison.subject_label << ": median (min-max) | " << comparison.baseline_label
            << ": median (min-max) | difference: median of pairs (min-max) |\n";
        out << "|---|---|---|---|\n";
        for (const auto& row : comparison.rows) {
            const auto subject = counter_rounds(reporter, comparison.subject, row.second);
            const auto baseline = counter_rounds(reporter, comparison.baseline, row.second);
            // Differences exist only for rounds that have the counter on both sides, e.g. subject
            // 12.0 and baseline 9.5 in round 3 give 2.5 for round 3.
            std::map<int, double> differences;
            for (const auto& value : subject) {
                auto paired = baseline.find(value.first);
                if (paired != baseline.end()) differences[value.first] = value.second - paired->second;
            }
            out << "| " << row.first << " | " << describe_values(subject) << " | " << describe_values(baseline)
                << " | " << describe_values(differences) << " |\n";
        }
    }
}

// Writes the tables; answers whether every figure ran and none missed its target.
bool write_figures(std::ostream& out, const CollectingReporter& reporter, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters, const std::vector<CounterComparison>& comparisons) {
    // Figures that were not measured and missed targets both clear this flag, while inconclusive
    // verdicts leave it set.
    bool all_met = true;
    if (!figures.empty()) {
        out << "| figure | subject | baseline | ratio (median of pairs) | IQR | min-max | pairs | target | verdict |\n";
        out << "|---|---|---|---|---|---|---|---|---|\n";
    }
    for (const Figure& figure : figures) {
        const auto* subject = reporter.find(figure.subject);
        const auto* baseline = reporter.find(figure.baseline);
        if (subject == nullptr && baseline == nullptr) continue;  // filtered out of this run
        std::vector<double> ratios, subject_values, baseline_values;
        if (subject != nullptr && baseline != nullptr) {
            for (const auto& round : *subject) {
                auto paired = baseline->find(round.first);
                double s = 0, b = 0;
                // A round contributes only when the baseline ran in the same round and both values
                // are positive. For example, subject 300 ms and baseline 240 ms give a ratio of
                // 1.25.
                if (paired == baseline->end() || !value_of(round.second, figure, &s) ||
                    !value_of(paired->second, figure, &b))
                    continue;
                ratios.push_back(s / b);
                subject_values.push_back(s);
                baseline_values.push_back(b);
            }
        }
        // When only one side ran, or no round paired, the row is marked as not measured and counts
        // as a failure.
        if (ratios.empty()) {
            out << "| " << figure.title << " | " << (subject ? "" : "not run: ") << figure.subject << " | "
                << (baseline ? "" : "not run: ") << figure.baseline << " | - | - | - | 0 | - | NOT MEASURED |\n";
            all_met = false;
            continue;
        }
        // For throughput the ratio must reach the target; for times and counters it must stay at
        // or below it.
        const bool higher_is_better = figure.measure == Measure::throughput;
        const Spread ratio = spread_of(ratios);
        std::string target = "-";
        std::string verdict = "reported";
        // A target of zero or less means the figure is only reported and never fails.
        if (figure.target > 0) {
            target = (higher_is_better ? ">= " : "<= ") + format(figure.target, 2) + "x";
            const Verdict v = verdict_of(ratio, figure.target, higher_is_better);
            verdict = verdict_text(v);
            all_met = all_met && v != Verdict::missed;
        }
        out << "| " << figure.title << " | " << describe(spread_of(subject_values).median, figure.measure) << " | "
            << describe(spread_of(baseline_values).median, figure.measure) << " | " << describe_ratio(ratio) << " | "
            << ratios.size() << " | " << target << " | " << verdict << " |\n";
    }
    if (!counters.empty()) {
        out << "\n| counter | benchmark | median | min-max | limit | verdict |\n";
        out << "|---|---|---|---|---|---|\n";
    }
    for (const CounterFigure& counter : counters) {
        const auto* runs = reporter.find(counter.benchmark);
        if (runs == nullptr) continue;  // filtered out of this run
        std::vector<double> values;
        for (const auto& round : *runs) {
            auto found = round.second.counters.find(counter.counter);
            // The scale converts units per value; for example, a rate counter inverted to seconds
            // per item times 1e9 gives nanoseconds.
            if (found != round.second.counters.end()) values.push_back(found->second * counter.scale);
        }
        if (values.empty()) {
            out << "| " << counter.title << " | " << counter.benchmark << " | - | - | - | NOT MEASURED |\n";
            all_met = false;
            continue;
        }
        const Spread s = spread_of(values);
        // Every round must keep within the limits; all of them outside is a miss.
        auto within = [&](double v) {
            // A negative bound means that side is unchecked.
            return (counter.at_least < 0 || v >= counter.at_least) && (counter.at_most < 0 || v <= counter.at_most);
        };
        const size_t kept = static_cast<size_t>(std::count_if(values.begin(), values.end(), within));
        std::string limit;
        if (counter.at_least >= 0) limit += ">= " + format(counter.at_least, 3) + " ";
        if (counter.at_most >= 0) limit += "<= " + format(counter.at_most, 3);
        std::string verdict = "reported";
        if (!limit.empty()) {
            // All rounds within the limits gives met, none gives missed, and some gives
            // inconclusive, e.g. at_most 0 with values {0, 0, 1} keeps 2 of 3 and is inconclusive.
            const Verdict v = kept == values.size() ? Verdict::met : kept == 0 ? Verdict::missed : Verdict::inconclusive;
            verdict = verdict_text(v);
            all_met = all_met && v != Verdict::missed;
        } else {
            limit = "-";
        }
        out << "| " << counter.title << " | " << counter.benchmark << " | " << format(s.median, 3) << " | "
            << format(s.min, 3) << "-" << format(s.max, 3) << " | " << limit << " | " << verdict << " |\n";
    }
    write_comparisons(out, reporter, comparisons);
    for (const auto& error : reporter.errors()) out << "\nerror in " << error.first << ": " << error.second << "\n";
    // Any benchmark error fails the whole report, even when every figure met its target.
    return all_met && reporter.errors().empty();
}

std::string load_average() {
    // Takes the first three fields of /proc/loadavg; if the file cannot be read, the fields stay
    // empty.
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The CPUs this process may run on, as a list of ranges ("2-3,6"), and how many.
std::string allowed_cpus(int* count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    *count = 0;
    // When the affinity cannot be read, the count stays 0.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return "unknown";
    std::string list;
    // Consecutive set CPUs collapse into one range, and the count adds the range's length, e.g.
    // the set {2, 3, 6} gives "2-3,6" with count 3.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        ++*count;
        int last = cpu;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &set)) ++last;
        if (!list.empty()) list += ",";
        list += last == cpu ? std::to_string(cpu) : std::to_string(cpu) + "-" + std::to_string(last);
        *count += last - cpu;
        cpu = last;
    }
    return list;
}

std::string suspension_mode() {
    const char* mode = getenv("MONO_THREADS_SUSPEND");
    // An unset or empty variable is described by the fixed text.
    return mode != nullptr && *mode != '\0' ? std::string(mode) : "hybrid (Mono's default; MONO_THREADS_SUSPEND unset)";
}

bool starts_with(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

}  // namespace

// These two flags are consumed here and never reach the library; every other argument, including
// argv[0] as the program name, is passed through.
int run_and_report(int argc, char** argv, const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counters, const std::vector<CounterComparison>& comparisons) {
    static const char figures_flag[] = "--figures_out=";
    static const char repetitions_flag[] = "--benchmark_repetitions=";
    std::string figures_out;
    int rounds = 9;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (starts_with(argv[i], figures_flag)) {
            // sizeof minus one skips the prefix without its terminating NUL, leaving only the
            // value.
            figures_out = argv[i] + sizeof figures_flag - 1;
        } else if (starts_with(argv[i], repetitions_flag)) {
            // Non-numeric text makes atoi return 0, which the check below rejects.
            rounds = atoi(argv[i] + sizeof repetitions_flag - 1);
            if (rounds < 1) {
                fprintf(stderr, "%s needs a positive count\n", repetitions_flag);
                return 2;
            }
        } else {
            args.push_back(argv[i]);
        }
    }
    // Each round runs every benchmark once, in a random order of its own.
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    // The flag sits in a static writable array because Initialize takes char* and keeps reading
    // the strings after this call.
    args.push_back(interleaving);
    // The count excludes the trailing null that follows the arguments.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Anything left unparsed after Initialize is an unknown flag, and the program exits with 2.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    int cpu_count = 0;
    const std::string cpus = allowed_cpus(&cpu_count);
    // The load is read before and after all rounds so the report shows whether the machine was
    // busy during them.
    const std::string load_at_start = load_average();
    CollectingReporter reporter;
    for (int round = 0; round < rounds; ++round) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.next_round();
    }
    // Shutdown comes only after the last round because each round calls RunSpecifiedBenchmarks
    // again.
    benchmark::Shutdown();

    std::ostringstream context;
    context << "Ran on CPUs " << cpus << " (" << cpu_count << " of " << sysconf(_SC_NPROCESSORS_ONLN)
            << " online), load average " << load_at_start << " at the start and " << load_average()
            << " at the end; thread suspension: " << suspension_mode() << "; " << rounds
            << " rounds, each pairing a subject with its baseline from the same round.\n\n";
    std::cout << "\n" << context.str();
    // Only the console pass decides the exit code; the file gets an identical second rendering.
    const bool all_met = write_figures(std::cout, reporter, figures, counters, comparisons);
    if (!figures_out.empty()) {
        std::ofstream file(figures_out);
        file << context.str();
        write_figures(file, reporter, figures, counters, comparisons);
        // Checked after writing, so any failed write to the file, not only a failed open, returns
        // 2.
        if (!file) {
            fprintf(stderr, "cannot write %s\n", figures_out.c_str());
            return 2;
        }
    }
    return all_met ? 0 : 1;
}

}  // namespace bench
