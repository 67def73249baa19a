// Start-up: from process start to the main window shown with its page drawn, Kestavo.app against
// the same window, menu and page with nothing managed (the toolkit and the web view stand-in
// loading the application's interface file), with the steps read from the start-up trace;
// from process start to applicationDidFinishLaunching: reaching managed code (a bundle whose
// AppDelegate exits there) against `mono` running an empty Main from the same assemblies
// directory, and against the toolkit starting alone; and the start-up hook alone, in microseconds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ratio_report.h"

extern char** environ;

namespace {

const std::string kBundle = KESTAVO_STARTUP_BUNDLE;
const std::string kAssemblies = kBundle + "/Contents/MonoBundle";

// Our environment without the named variables, with `extra` added.
std::vector<std::string> environment_with(const std::vector<std::string>& removed,
                                          const std::vector<std::string>& extra) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry(*variable);
        bool keep = true;
        for (const std::string& name : removed) keep = keep && entry.rfind(name + "=", 0) != 0;
        if (keep) variables.push_back(entry);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

// Environment of the children: ours, with MONO_PATH naming the bundle's assemblies directory.
const std::vector<std::string>& child_environment() {
    static const std::vector<std::string> variables = environment_with({"MONO_PATH"}, {"MONO_PATH=" + kAssemblies});
    return variables;
}

// Runs the program to its end; answers its exit status (-1 when it could not run or was killed).
// With `output`, its standard output is read into it; otherwise both streams are discarded.
int run(const std::vector<std::string>& command, std::string* output,
        const std::vector<std::string>& variables = child_environment()) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    int pipe_ends[2] = {-1, -1};
    if (output != nullptr && pipe(pipe_ends) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        close(pipe_ends[1]);
        if (spawned == 0) {
            char buffer[256];
            ssize_t got = 0;
            while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<size_t>(got));
        }
        close(pipe_ends[0]);
    }
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void run_each_iteration(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        const int status = run(command, nullptr);
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status) + " from " + command[0]).c_str());
            break;
        }
    }
}

void Startup_Application(benchmark::State& state) {
    if (getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    run_each_iteration(state, {kBundle + "/Contents/MacOS/Kestavo"});
}
BENCHMARK(Startup_Application)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolkit's own start, for telling the toolkit's share from Mono's and the shell's.
void Startup_ToolkitOnly(benchmark::State& state) {
    if (getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    run_each_iteration(state, {KESTAVO_TOOLKIT_LAUNCH});
}
BENCHMARK(Startup_ToolkitOnly)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void Startup_MonoEmptyMain(benchmark::State& state) {
    run_each_iteration(state, {KESTAVO_MONO, kAssemblies + "/EmptyMain.exe"});
}
BENCHMARK(Startup_MonoEmptyMain)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steps of a start-up to a shown window, between marks of the start-up trace ("spawn" is the
// moment before the child was started, "end" the moment its exit was seen). Steps whose marks a
// program does not make are left out of its figures.
struct Step {
    const char* counter;
    const char* title;
    const char* from;
    const char* to;
};

const std::vector<Step>& window_steps() {
    static const std::vector<Step> steps = {
        {"ms_exec", "process start to main (exec, dynamic linking, static initialisers)", "spawn", "main"},
        {"ms_to_launch", "main to launch completion (applicationDidFinishLaunching:)", "main", "launch-finished"},
        {"ms_hook", "- of which the start-up hook (launcher_setup)", "main", "launcher-setup-done"},
        {"ms_launcher", "- of which the launcher after the hook, before the runtime", "launcher-setup-done",
         "runtime-start"},
        {"ms_runtime", "- of which the runtime's start (mono_main to runtime initialised)", "runtime-start",
         "runtime-initialized"},
        {"ms_managed_launch", "- of which managed Main, the bridge, NSApplication to launch completion",
         "runtime-initialized", "launch-finished"},
        {"ms_controller", "launch completion to the interface file (window controller made)", "launch-finished",
         "interface-file-begin"},
        {"ms_interface", "the interface file (loadWindow)", "interface-file-begin", "interface-file-end"},
        {"ms_page_content", "the page: read and put into the text view (with the policy decision)",
         "interface-file-end", "page-content-set"},
        {"ms_show", "the page: window shown and text drawn", "page-content-set", "text-drawn"},
        {"ms_flush", "the page: drawing flushed to the window", "text-drawn", "page-drawn"},
        {"ms_exit", "page drawn to the process's end seen", "page-drawn", "end"},
        {"ms_total", "total: process start to window shown with its page drawn", "spawn", "page-drawn"},
    };
    return steps;
}

// Cross-cutting totals that the trace writes at the end: "<name> <ns> <count>".
const std::vector<std::pair<std::string, std::string>>& trace_totals() {
    static const std::vector<std::pair<std::string, std::string>> totals = {
        {"total-assembly-loading", "ms_assembly_loading"},
        {"total-jit-compilation", "ms_jit"},
    };
    return totals;
}

// Reads a trace file into mark -> nanoseconds (and total -> count in `counts`).
std::map<std::string, double> read_trace(const std::string& path, std::map<std::string, double>* counts) {
    std::map<std::string, double> marks;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string name;
        double value = 0, count = 0;
        if (!(words >> name >> value)) continue;
        marks[name] = value;
        if (words >> count) (*counts)[name] = count;
    }
    return marks;
}

double monotonic_ns() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Starts the program under the start-up trace until its window is drawn, each iteration, and
// reports the mean time of every step (ms) and of the totals the trace adds up.
void run_to_window_drawn(benchmark::State& state, const std::vector<std::string>& command,
                         const std::vector<std::string>& extra_variables) {
    if (getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    char trace_path[] = "/tmp/kestavo-startup-trace-XXXXXX";
    const int trace_fd = mkstemp(trace_path);
    if (trace_fd < 0) {
        state.SkipWithError("cannot make a trace file");
        return;
    }
    close(trace_fd);
    std::vector<std::string> extra = extra_variables;
    extra.push_back(std::string("KESTAVO_STARTUP_TRACE=") + trace_path);
    extra.push_back("KESTAVO_STARTUP_EXIT_WHEN_DRAWN=1");
    const std::vector<std::string> variables =
        environment_with({"MONO_PATH", "MONO_ENV_OPTIONS", "KESTAVO_STARTUP_TRACE", "KESTAVO_STARTUP_EXIT_WHEN_DRAWN"},
                         extra);
    std::map<std::string, double> sums;
    for (auto _ : state) {
        if (truncate(trace_path, 0) != 0) {
            state.SkipWithError("cannot empty the trace file");
            break;
        }
        const double spawned = monotonic_ns();
        const int status = run(command, nullptr, variables);
        const double ended = monotonic_ns();
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status) + " from " + command[0]).c_str());
            break;
        }
        std::map<std::string, double> counts;
        std::map<std::string, double> marks = read_trace(trace_path, &counts);
        if (marks.count("page-drawn") == 0) {
            state.SkipWithError(("no page-drawn mark in the trace of " + command[0]).c_str());
            break;
        }
        marks["spawn"] = spawned;
        marks["end"] = ended;
        for (const Step& step : window_steps()) {
            auto from = marks.find(step.from);
            auto to = marks.find(step.to);
            if (from != marks.end() && to != marks.end()) sums[step.counter] += (to->second - from->second) / 1e6;
        }
        for (const auto& total : trace_totals()) {
            auto found = marks.find(total.first);
            if (found == marks.end()) continue;
            sums[total.second] += found->second / 1e6;
            sums[total.second + "_count"] += counts[total.first];
        }
    }
    unlink(trace_path);
    for (const auto& sum : sums) state.counters[sum.first] = benchmark::Counter(sum.second, benchmark::Counter::kAvgIterations);
}

void StartupWindow_Application(benchmark::State& state) {
    run_to_window_drawn(state, {KESTAVO_APP_EXECUTABLE}, {});
}
BENCHMARK(StartupWindow_Application)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bundle with its ahead-of-time images left unused: everything compiled just in time.
void StartupWindow_ApplicationJitOnly(benchmark::State& state) {
    run_to_window_drawn(state, {KESTAVO_APP_EXECUTABLE}, {"MONO_ENV_OPTIONS=-O=-aot"});
}
BENCHMARK(StartupWindow_ApplicationJitOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartupWindow_Unmanaged(benchmark::State& state) {
    run_to_window_drawn(state, {KESTAVO_UNMANAGED_WINDOW}, {});
}
BENCHMARK(StartupWindow_Unmanaged)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Few processes per benchmark and round, and many rounds: a start-up is then paired with its
// baseline's from a few seconds before or after it (tools/bench runs 25 rounds).

// Each iteration is one fresh process; its own clock gives the hook's time.
void LauncherSetup_FreshProcess(benchmark::State& state) {
    double first_total = 0;
    double later_total = 0;
    for (auto _ : state) {
        std::string output;
        double first = 0;
        double later = 0;
        if (run({KESTAVO_LAUNCHER_SETUP_PROBE}, &output) != 0 ||
            sscanf(output.c_str(), "%lf %lf", &first, &later) != 2) {
            state.SkipWithError("the start-up hook probe failed");
            break;
        }
        state.SetIterationTime(first / 1e6);
        first_total += first;
        later_total += later;
    }
    state.counters["first_call_us"] = benchmark::Counter(first_total, benchmark::Counter::kAvgIterations);
    state.counters["later_call_us"] = benchmark::Counter(later_total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LauncherSetup_FreshProcess)->Iterations(4)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

const char kWindowApplication[] = "StartupWindow_Application/iterations:1/real_time";
const char kWindowApplicationJitOnly[] = "StartupWindow_ApplicationJitOnly/iterations:1/real_time";
const char kWindowUnmanaged[] = "StartupWindow_Unmanaged/iterations:1/real_time";

std::vector<bench::CounterComparison> window_step_tables() {
    std::vector<bench::CounterComparison> tables = {
        {kWindowApplication, kWindowUnmanaged, "Kestavo.app, ahead-of-time images (ms)", "nothing managed (ms)", {}},
        {kWindowApplicationJitOnly, kWindowUnmanaged, "Kestavo.app, JIT only (ms)", "nothing managed (ms)", {}},
    };
    for (bench::CounterComparison& steps : tables) {
        for (const Step& step : window_steps()) steps.rows.push_back({step.title, step.counter});
        steps.rows.push_back({"across the steps: assembly loading (the runtime's own time)", "ms_assembly_loading"});
        steps.rows.push_back({"across the steps: JIT compilation or image lookup (the runtime's own time)", "ms_jit"});
        steps.rows.push_back({"across the steps: methods compiled or found in an image (count)", "ms_jit_count"});
    }
    return tables;
}

int main(int argc, char** argv) {
    return bench::run_and_report(
        argc, argv,
        {
            {"start-up to the main window shown with its page drawn, Kestavo.app vs the same window with nothing managed",
             kWindowApplication, kWindowUnmanaged, bench::Measure::time_per_iteration, 1.25},
            {"the same, Kestavo.app compiling everything just in time, vs the same window with nothing managed",
             kWindowApplicationJitOnly, kWindowUnmanaged, bench::Measure::time_per_iteration, 1.25},
            {"the interface file (loadWindow), Kestavo.app vs the same window with nothing managed", kWindowApplication,
             kWindowUnmanaged, bench::Measure::counter, 1.2, "ms_interface"},
            {"the same, Kestavo.app with ahead-of-time images vs JIT only", kWindowApplication,
             kWindowApplicationJitOnly},
            {"start-up to applicationDidFinishLaunching: in managed code vs mono running an empty Main",
             "Startup_Application/iterations:2/real_time", "Startup_MonoEmptyMain/iterations:2/real_time",
             bench::Measure::time_per_iteration, 1.3},
            {"start-up of the toolkit alone (NSApplication to launch completion) vs mono running an empty Main",
             "Startup_ToolkitOnly/iterations:2/real_time", "Startup_MonoEmptyMain/iterations:2/real_time"},
            {"start-up to applicationDidFinishLaunching: in managed code vs the toolkit alone",
             "Startup_Application/iterations:2/real_time", "Startup_ToolkitOnly/iterations:2/real_time"},
        },
        {
            {"launcher_setup, first call in a fresh process (us)", "LauncherSetup_FreshProcess/iterations:4/manual_time",
             "first_call_us"},
            {"launcher_setup, a later call (us)", "LauncherSetup_FreshProcess/iterations:4/manual_time",
             "later_call_us"},
        },
        window_step_tables());
}
