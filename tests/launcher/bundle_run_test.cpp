// Starts the built Probe.app as a user would and reads, from inside its entry point, how it was started.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "test_bundle.h"

namespace {

const fs::path& probe_app() {
    static const fs::path app = fs::canonical(PROBE_APP);
    return app;
}
fs::path probe_managed() { return probe_app() / "Contents" / "MonoBundle"; }
fs::path probe_resources() { return probe_app() / "Contents" / "Resources"; }

ProbeReport run_probe(const std::vector<std::string>& arguments, const ProcessOptions& options, int expected_status,
                      ProcessRun* run_out = nullptr) {
    ProcessRun run = run_process(bundle_executable(probe_app()).string(), arguments, options);
    EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out << "\n" << run.err;
    EXPECT_EQ(run.exit_status, expected_status) << run.err;
    if (run_out) *run_out = run;
    ProbeReport report = parse_probe_report(run.out);
    EXPECT_TRUE(report.ran) << run.out << run.err;
    return report;
}

// The cast message of a start without runtime options: a baseline for seeing options take effect.
const std::string& plain_cast_message() {
    static const std::string message = run_probe({}, {}, 0).cast_message;
    return message;
}

TEST(ProbeBundle, PreparesTheRuntimeEnvironment) {
    ProcessOptions options;
    options.environment = {{"MONO_GC_PARAMS", "major=marksweep-conc"},
                           {"MONO_PATH", "/elsewhere"},
                           {"MONO_DISABLE_SHARED_AREA", "1"},
                           {"MONO_REGISTRY_PATH", "/inherited"}};
    ProbeReport report = run_probe({}, options, 0);
    EXPECT_EQ(report.variable("MONO_GC_PARAMS"), "major=marksweep");
    EXPECT_EQ(report.variable("MONO_PATH"), std::nullopt);
    EXPECT_EQ(report.variable("MONO_DISABLE_SHARED_AREA"), "");
    EXPECT_EQ(report.variable("MONO_REGISTRY_PATH"),
              system_application_support_directory() + "/org.kestavo.tests.Probe");
    EXPECT_EQ(report.variable("MONO_DEBUG"), "no-gdb-backtrace");
    EXPECT_EQ(report.variable("MONO_CFG_DIR"), probe_managed().string());
    EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), "preemptive");
    EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt);
    EXPECT_EQ(report.working_directory, probe_resources().string());
    // "--runtime=mobile" makes the runtime build new assemblies for another version than the probe's own.
    EXPECT_FALSE(report.image_runtime_version.empty());
    EXPECT_NE(report.runtime_version, report.image_runtime_version);
}

TEST(ProbeBundle, KeepsAnInheritedDebugSettingAndConfigurationDirectory) {
    ProcessOptions options;
    options.environment = {{"MONO_DEBUG", "casts"}, {"MONO_CFG_DIR", "/etc"}, {"MONO_THREADS_SUSPEND", "hybrid"}};
    ProbeReport report = run_probe({}, options, 0);
    EXPECT_EQ(report.variable("MONO_DEBUG"), "casts");
    EXPECT_EQ(report.variable("MONO_CFG_DIR"), "/etc");
    EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), "hybrid");
    EXPECT_NE(report.cast_message, plain_cast_message()) << "the runtime did not see MONO_DEBUG";
}

TEST(ProbeBundle, RelaunchMarkerSkipsTheEnvironmentButNotTheSettings) {
    for (const char* marker : {"1", ""}) {
        TempDirectory start;
        ProcessOptions options;
        options.working_directory = start.path().string();
        options.environment = {{"KESTAVO_LAUNCHER_RELAUNCHED", marker},
                               {"MONO_GC_PARAMS", "major=marksweep-conc"},
                               {"MONO_PATH", "/elsewhere"},
                               {"MONO_DISABLE_SHARED_AREA", "1"}};
        ProbeReport report = run_probe({"--exit=4"}, options, 4);
        EXPECT_EQ(report.variable("KESTAVO_LAUNCHER_RELAUNCHED"), std::nullopt) << "the marker is removed";
        EXPECT_EQ(report.variable("MONO_GC_PARAMS"), "major=marksweep");
        EXPECT_EQ(report.variable("MONO_PATH"), "/elsewhere");
        EXPECT_EQ(report.variable("MONO_DISABLE_SHARED_AREA"), "1");
        EXPECT_EQ(report.variable("MONO_DEBUG"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_CFG_DIR"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_REGISTRY_PATH"), std::nullopt);
        EXPECT_EQ(report.working_directory, start.path().string());
        EXPECT_NE(report.runtime_version, report.image_runtime_version) << "--runtime=mobile is still passed";
    }
}

TEST(ProbeBundle, RuntimeOptionsFromTheEnvironmentReachTheRuntime) {
    const char* with_effect[] = {"--debug=casts", "  --debug=casts   ", "'--debug=casts'", "\"--debug=casts\"",
                                 "\t--debug=casts\n"};
    for (const char* text : with_effect) {
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", text}};
        ProbeReport report = run_probe({}, options, 0);
        EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt) << text;
        EXPECT_NE(report.cast_message, plain_cast_message()) << text;
        EXPECT_NE(report.cast_message.find("System.String"), std::string::npos) << report.cast_message;
    }
    for (const char* text : {"", "   "}) {
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", text}};
        ProbeReport report = run_probe({}, options, 0);
        EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt) << "'" << text << "'";
        EXPECT_EQ(report.cast_message, plain_cast_message()) << "'" << text << "'";
    }
}

TEST(ProbeBundle, ArgumentsReachTheEntryPointUnchanged) {
    const std::vector<std::string> arguments{
        "plain", "with space", "", "  padded  ", "ünïcödé ✓ 日本",
        "tab\tand\nnewline", "--debug", "--runtime=v4.0.30319", "'quoted'", "--exit=7"};
    ProbeReport report = run_probe(arguments, {}, 7);
    EXPECT_EQ(report.arguments, arguments);
}

TEST(ProbeBundle, ExitStatusIsTheEntryPoints) {
    for (int status : {0, 1, 42, 255}) {
        ProcessRun run;
        run_probe({"--exit=" + std::to_string(status)}, {}, status, &run);
        EXPECT_NE(run.err.find("StartupProbe: finished with status " + std::to_string(status)), std::string::npos);
    }
}

TEST(ProbeBundle, RaisesALowOpenFilesLimit) {
    struct Case {
        rlim_t soft, hard;
        std::string expected;
    };
    const Case cases[] = {{256, 4096, "1024"}, {256, 512, "512"}, {2048, 4096, "2048"}};
    for (const Case& c : cases) {
        ProcessOptions options;
        options.open_files = rlimit{c.soft, c.hard};
        ProbeReport report = run_probe({}, options, 0);
        EXPECT_EQ(report.open_files, c.expected) << "soft " << c.soft << " hard " << c.hard;
    }
}

TEST(ProbeBundle, LogDirectoryReceivesBothStreams) {
    TempDirectory dir;
    fs::path logs = dir.path() / "logs" / "nested";
    ProcessOptions options;
    options.environment = {{"KESTAVO_LAUNCHER_LOG_DIR", logs.string()}};
    for (int run_number = 1; run_number <= 2; ++run_number) {
        ProcessRun run = run_process(bundle_executable(probe_app()).string(), {"--exit=3", "run"}, options);
        EXPECT_EQ(run.exit_status, 3) << run.err;
        EXPECT_FALSE(parse_probe_report(run.out).ran) << "the probe's output went to the terminal";
    }
    std::string out = [&] {
        std::ifstream in(logs / "stdout.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::string err = [&] {
        std::ifstream in(logs / "stderr.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ProbeReport report = parse_probe_report(out);
    EXPECT_EQ(report.arguments, (std::vector<std::string>{"--exit=3", "run", "--exit=3", "run"}))
        << "both runs' reports, the second appended to the first";
    size_t first = err.find("StartupProbe: finished with status 3");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_NE(err.find("StartupProbe: finished with status 3", first + 1), std::string::npos) << err;
}

TEST(ProbeBundle, ASymlinkToTheExecutableStillFindsTheBundle) {
    TempDirectory dir;
    fs::path link = dir.path() / "probe-link";
    fs::create_symlink(bundle_executable(probe_app()), link);
    ProcessRun run = run_process(link.string(), {"--exit=6"});
    EXPECT_EQ(run.exit_status, 6) << run.err;
    EXPECT_EQ(parse_probe_report(run.out).working_directory, probe_resources().string());
}

TEST(SetupRefusingBundle, ExitsWithMinusOneBeforeLookingAtTheBundle) {
    BundleCopy copy(fs::canonical(SETUP_REFUSES_APP));
    ProcessRun intact = run_process(copy.executable().string(), {"--exit=5"});
    fs::remove_all(copy.managed());  // would fail the launch with 1 if the bundle were examined
    ProcessRun broken = run_process(copy.executable().string(), {"--exit=5"});
    for (const ProcessRun& run : {intact, broken}) {
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exit_status, 255) << run.err;
        EXPECT_FALSE(parse_probe_report(run.out).ran);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
