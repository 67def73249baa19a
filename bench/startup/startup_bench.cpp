// Start-up: from process start to applicationDidFinishLaunching: reaching managed code (a bundle
// whose AppDelegate exits there) against `mono` running an empty Main from the same assemblies
// directory, and against the toolkit starting alone; and the start-up hook alone, in microseconds.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ratio_report.h"

extern char** environ;

namespace {

const std::string kBundle = KESTAVO_STARTUP_BUNDLE;
const std::string kAssemblies = kBundle + "/Contents/MonoBundle";

// Environment of the children: ours, with MONO_PATH naming the bundle's assemblies directory.
std::vector<std::string> child_environment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("MONO_PATH=", 0) != 0) variables.push_back(*variable);
    }
    variables.push_back("MONO_PATH=" + kAssemblies);
    return variables;
}

// Runs the program to its end; answers its exit status (-1 when it could not run or was killed).
// With `output`, its standard output is read into it; otherwise both streams are discarded.
int run(const std::vector<std::string>& command, std::string* output) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    static const std::vector<std::string> variables = child_environment();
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
BENCHMARK(Startup_Application)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolkit's own start, for telling the toolkit's share from Mono's and the shell's.
void Startup_ToolkitOnly(benchmark::State& state) {
    if (getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    run_each_iteration(state, {KESTAVO_TOOLKIT_LAUNCH});
}
BENCHMARK(Startup_ToolkitOnly)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void Startup_MonoEmptyMain(benchmark::State& state) {
    run_each_iteration(state, {KESTAVO_MONO, kAssemblies + "/EmptyMain.exe"});
}
BENCHMARK(Startup_MonoEmptyMain)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(LauncherSetup_FreshProcess)->Iterations(20)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_report(
        argc, argv,
        {
            {"start-up to applicationDidFinishLaunching: in managed code vs mono running an empty Main",
             "Startup_Application/iterations:8/real_time", "Startup_MonoEmptyMain/iterations:8/real_time",
             bench::Measure::time_per_iteration, 1.3},
            {"start-up of the toolkit alone (NSApplication to launch completion) vs mono running an empty Main",
             "Startup_ToolkitOnly/iterations:8/real_time", "Startup_MonoEmptyMain/iterations:8/real_time"},
            {"start-up to applicationDidFinishLaunching: in managed code vs the toolkit alone",
             "Startup_Application/iterations:8/real_time", "Startup_ToolkitOnly/iterations:8/real_time"},
        },
        {
            {"launcher_setup, first call in a fresh process (us)", "LauncherSetup_FreshProcess/iterations:20/manual_time",
             "first_call_us"},
            {"launcher_setup, a later call (us)", "LauncherSetup_FreshProcess/iterations:20/manual_time",
             "later_call_us"},
        });
}
