// Starts the built Probe.app as a user would and reads, from inside its entry point, how it was started.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include <fstream>
#include <iterator>

#include "test_bundle.h"

namespace {

// Canonicalised once and kept in a function-local static, so every test compares against the same
// absolute bundle path that the launcher itself reports, for example as the working directory.
const fs::path& probe_app() {
    static const fs::path app = fs::canonical(PROBE_APP);
    return app;
}
fs::path probe_managed() { return probe_app() / "Contents" / "MonoBundle"; }
fs::path probe_resources() { return probe_app() / "Contents" / "Resources"; }

// Records a non-fatal failure when the run timed out, ended with another status or printed no
// probe report, and still returns the parsed report. When run_out is given, it receives the raw
// run for checks on stderr.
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
    // Runs the probe only on the first call. Later tests compare against it to see whether
    // MONO_DEBUG or MONO_ENV_OPTIONS changed the runtime's cast message.
    static const std::string message = run_probe({}, {}, 0).cast_message;
    return message;
}

TEST(ProbeBundle, PreparesTheRuntimeEnvironment) {
    ProcessOptions options;
    // Inherited values let the test see which variables the launcher rewrites, removes or empties
    // before the runtime starts.
    options.environment = {{"MONO_GC_PARAMS", "major=marksweep-conc"},
                           {"MONO_PATH", "/elsewhere"},
                           {"MONO_DISABLE_SHARED_AREA", "1"},
                           {"MONO_REGISTRY_PATH", "/inherited"}};
    ProbeReport report = run_probe({}, options, 0);
    // The "-conc" suffix is stripped from the inherited GC setting.
    EXPECT_EQ(report.variable("MONO_GC_PARAMS"), "major=marksweep");
    EXPECT_EQ(report.variable("MONO_PATH"), std::nullopt);
    EXPECT_EQ(report.variable("MONO_DISABLE_SHARED_AREA"), "");
    // The registry path is replaced with one under the system application support directory, named
    // by the bundle identifier.
    EXPECT_EQ(report.variable("MONO_REGISTRY_PATH"),
              system_application_support_directory() + "/org.kestavo.tests.Probe");
    EXPECT_EQ(report.variable("MONO_DEBUG"), "no-gdb-backtrace");
    EXPECT_EQ(report.variable("MONO_CFG_DIR"), probe_managed().string());
    EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), "preemptive");
    EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt);
    // The launcher changes into the bundle's Resources directory before running managed code.
    EXPECT_EQ(report.working_directory, probe_resources().string());
    // "--runtime=mobile" makes the runtime build new assemblies for another version than the probe's own.
    EXPECT_FALSE(report.image_runtime_version.empty());
    EXPECT_NE(report.runtime_version, report.image_runtime_version);
}

TEST(ProbeBundle, KeepsAnInheritedDebugSettingAndConfigurationDirectory) {
    ProcessOptions options;
    // These three are filled in by the launcher only when absent; inherited values must come
    // through unchanged.
    options.environment = {{"MONO_DEBUG", "casts"}, {"MONO_CFG_DIR", "/etc"}, {"MONO_THREADS_SUSPEND", "hybrid"}};
    ProbeReport report = run_probe({}, options, 0);
    EXPECT_EQ(report.variable("MONO_DEBUG"), "casts");
    EXPECT_EQ(report.variable("MONO_CFG_DIR"), "/etc");
    EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), "hybrid");
    // Proves the runtime acted on MONO_DEBUG, not merely that the variable was present.
    EXPECT_NE(report.cast_message, plain_cast_message()) << "the runtime did not see MONO_DEBUG";
}

TEST(ProbeBundle, RelaunchMarkerSkipsTheEnvironmentButNotTheSettings) {
    // Both "1" and an empty value count as the marker, so its presence matters rather than its
    // value.
    for (const char* marker : {"1", ""}) {
        TempDirectory start;
        ProcessOptions options;
        options.working_directory = start.path().string();
        options.environment = {{"KESTAVO_LAUNCHER_RELAUNCHED", marker},
                               {"MONO_GC_PARAMS", "major=marksweep-conc"},
                               {"MONO_PATH", "/elsewhere"},
                               {"MONO_DISABLE_SHARED_AREA", "1"}};
        // The expected status of 4 shows the entry point still runs on a relaunch-marked start.
        ProbeReport report = run_probe({"--exit=4"}, options, 4);
        EXPECT_EQ(report.variable("KESTAVO_LAUNCHER_RELAUNCHED"), std::nullopt) << "the marker is removed";
        EXPECT_EQ(report.variable("MONO_GC_PARAMS"), "major=marksweep");
        EXPECT_EQ(report.variable("MONO_PATH"), "/elsewhere");
        EXPECT_EQ(report.variable("MONO_DISABLE_SHARED_AREA"), "1");
        EXPECT_EQ(report.variable("MONO_DEBUG"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_CFG_DIR"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_THREADS_SUSPEND"), std::nullopt);
        EXPECT_EQ(report.variable("MONO_REGISTRY_PATH"), std::nullopt);
        // On a relaunch the working directory is left where the caller started, not moved to
        // Resources.
        EXPECT_EQ(report.working_directory, start.path().string());
        EXPECT_NE(report.runtime_version, report.image_runtime_version) << "--runtime=mobile is still passed";
    }
}

TEST(ProbeBundle, RuntimeOptionsFromTheEnvironmentReachTheRuntime) {
    // Surrounding whitespace, and one pair of single or double quotes around the whole text, are
    // removed by the split. Each form therefore yields the single token --debug=casts.
    const char* with_effect[] = {"--debug=casts", "  --debug=casts   ", "'--debug=casts'", "\"--debug=casts\"",
                                 "\t--debug=casts\n"};
    for (const char* text : with_effect) {
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", text}};
        ProbeReport report = run_probe({}, options, 0);
        // The variable is consumed by the launcher and not passed on to the runtime.
        EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt) << text;
        EXPECT_NE(report.cast_message, plain_cast_message()) << text;
        EXPECT_NE(report.cast_message.find("System.String"), std::string::npos) << report.cast_message;
    }
    // Empty or blank text yields no tokens, so the cast message must equal the baseline.
    for (const char* text : {"", "   "}) {
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", text}};
        ProbeReport report = run_probe({}, options, 0);
        EXPECT_EQ(report.variable("MONO_ENV_OPTIONS"), std::nullopt) << "'" << text << "'";
        EXPECT_EQ(report.cast_message, plain_cast_message()) << "'" << text << "'";
    }
}

TEST(ProbeBundle, ArgumentsReachTheEntryPointUnchanged) {
    // Includes an empty string, whitespace, control characters and texts shaped like driver
    // options. None may be taken as launcher or runtime options, and the last one sets the
    // expected status 7.
    const std::vector<std::string> arguments{
        "plain", "with space", "", "  padded  ", "ünïcödé ✓ 日本",
        "tab\tand\nnewline", "--debug", "--runtime=v4.0.30319", "'quoted'", "--exit=7"};
    ProbeReport report = run_probe(arguments, {}, 7);
    EXPECT_EQ(report.arguments, arguments);
}

// The probe run by the real `mono` driver, for comparing what reaches the entry point.
ProcessRun run_with_mono(const std::vector<std::string>& arguments, const ProcessOptions& options) {
    // The assembly path comes first, then the probe's own arguments, as `mono` expects them.
    std::vector<std::string> mono_arguments{(probe_managed() / "StartupProbe.exe").string()};
    mono_arguments.insert(mono_arguments.end(), arguments.begin(), arguments.end());
    return run_process("/usr/bin/mono", mono_arguments, options);
}

// Bytes that are not UTF-8 reach the runtime unchanged; the runtime decodes them as
// MONO_EXTERNAL_ENCODINGS says, for the launcher exactly as for `mono`.
TEST(ProbeBundle, ArgumentsReachTheEntryPointAsMonoPassesThem) {
    // Two of these are not valid UTF-8. The expected list is whatever `mono` reports under the
    // same MONO_EXTERNAL_ENCODINGS, not a fixed decoding.
    const std::vector<std::string> arguments{"caf\xe9", "plain", "\xff\xfe", "ünï ✓", "--exit=0"};
    ProcessOptions options;
    options.environment = {{"MONO_EXTERNAL_ENCODINGS", "UTF-8:ISO-8859-1"}};
    ProcessRun with_mono = run_with_mono(arguments, options);
    ProbeReport expected = parse_probe_report(with_mono.out);
    ASSERT_TRUE(expected.ran) << with_mono.err;
    ProbeReport report = run_probe(arguments, options, 0);
    EXPECT_EQ(report.arguments, expected.arguments);
    // Guards against an argument being dropped or split, which a matching comparison with `mono`
    // alone would not catch.
    EXPECT_EQ(report.arguments.size(), arguments.size());
}

// MONO_ENV_OPTIONS given to `mono` and to the launcher, with the probe itself as its first token:
// the driver then takes the remaining tokens as the probe's arguments, so the probe reports the
// exact tokens each split. The launcher's own driver arguments follow them.
TEST(ProbeBundle, MonoEnvOptionsSplitAsMonoSplitsThem) {
    const std::string probe = (probe_managed() / "StartupProbe.exe").string();
    // Covers quoting, escaped quotes, empty quotes, a trailing backslash, embedded tabs and
    // newlines, and quotes joined to unquoted text.
    const char* texts[] = {
        "plain",       "'a b' c",         "''",           "x '' y \"\"",  "--verbose\\",
        "'a\\b'",    "\"a\\\"b\"",  "a\\ b",      "'it''s'",        "tab\there\tand\nnewline",
        "cr\rstays",  "pre'q q'post",   "'one \" two'", "\"one ' two\"", "caf\xc3\xa9 ✓",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", probe + " " + text}};
        // `mono` gets no arguments here: the probe path is the first token of MONO_ENV_OPTIONS,
        // and the rest become its arguments.
        ProcessRun with_mono = run_process("/usr/bin/mono", {}, options);
        ProbeReport expected = parse_probe_report(with_mono.out);
        ASSERT_TRUE(expected.ran) << with_mono.err;
        ProcessRun run = run_process(bundle_executable(probe_app()).string(), {}, options);
        EXPECT_EQ(run.exit_status, with_mono.exit_status) << run.err;
        std::vector<std::string> tokens = parse_probe_report(run.out).arguments;
        // After the environment tokens the launcher appends its own driver options and the
        // assembly path, so these three are always the last arguments the probe sees.
        const std::vector<std::string> launcher_own{"--debug", "--runtime=mobile", probe};
        ASSERT_GE(tokens.size(), launcher_own.size()) << run.err;
        EXPECT_EQ(std::vector<std::string>(tokens.end() - 3, tokens.end()), launcher_own);
        // With the launcher's three dropped, the remaining tokens must be exactly those `mono`
        // split.
        tokens.resize(tokens.size() - 3);
        EXPECT_EQ(tokens, expected.arguments);
    }
    // The launcher's line escapes the backslash that mono's own message shows raw.
    const std::pair<const char*, const char*> unmatched[] = {
        {"'open", "'open"}, {"\"open", "\"open"}, {"a 'b\\'", "a 'b\\\\'"}};
    for (const auto& [text, in_the_line] : unmatched) {
        SCOPED_TRACE(text);
        ProcessOptions options;
        options.environment = {{"MONO_ENV_OPTIONS", text}};
        ProcessRun with_mono = run_process("/usr/bin/mono", {probe}, options);
        ProcessRun run = run_process(bundle_executable(probe_app()).string(), {}, options);
        const std::string message = std::string("Unmatched quotes in value: [") + text + "]";
        EXPECT_NE(with_mono.err.find(message), std::string::npos) << with_mono.err;
        EXPECT_NE(run.err.find(std::string("MONO_ENV_OPTIONS cannot be read: Unmatched quotes in value: [") +
                               in_the_line + "]\n"),
                  std::string::npos) << run.err;
        // Both must fail with the same status, and the probe must never start.
        EXPECT_EQ(run.exit_status, with_mono.exit_status);
        EXPECT_FALSE(parse_probe_report(run.out).ran);
    }
}

TEST(ProbeBundle, ExitStatusIsTheEntryPoints) {
    // 255 is the largest value an exit status can carry.
    for (int status : {0, 1, 42, 255}) {
        ProcessRun run;
        run_probe({"--exit=" + std::to_string(status)}, {}, status, &run);
        // stderr must hold the finish line naming the same status the process returned.
        EXPECT_NE(run.err.find("StartupProbe: finished with status " + std::to_string(status)), std::string::npos);
    }
}

TEST(ProbeBundle, RaisesALowOpenFilesLimit) {
    struct Case {
        rlim_t soft, hard;
        std::string expected;
    };
    // Traced through: soft 256, hard 4096 is raised to 1024; soft 256, hard 512 is capped at the
    // hard limit 512; soft 2048 is already above 1024 and stays unchanged.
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
    // The nested directory does not exist beforehand, so the launcher must create every missing
    // level.
    fs::path logs = dir.path() / "logs" / "nested";
    ProcessOptions options;
    options.environment = {{"KESTAVO_LAUNCHER_LOG_DIR", logs.string()}};
    // Two runs against the same directory show that the logs are appended to rather than replaced.
    for (int run_number = 1; run_number <= 2; ++run_number) {
        ProcessRun run = run_process(bundle_executable(probe_app()).string(), {"--exit=3", "run"}, options);
        EXPECT_EQ(run.exit_status, 3) << run.err;
        // With a log directory set, the probe's stdout goes to the file, so the terminal gets no
        // report.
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
    // Each run reports its two arguments, so four in order means the second report followed the
    // first.
    EXPECT_EQ(report.arguments, (std::vector<std::string>{"--exit=3", "run", "--exit=3", "run"}))
        << "both runs' reports, the second appended to the first";
    size_t first = err.find("StartupProbe: finished with status 3");
    ASSERT_NE(first, std::string::npos) << err;
    // Searching again from just past the first match finds the second run's finish line.
    EXPECT_NE(err.find("StartupProbe: finished with status 3", first + 1), std::string::npos) << err;
}

TEST(ProbeBundle, ASymlinkToTheExecutableStillFindsTheBundle) {
    TempDirectory dir;
    fs::path link = dir.path() / "probe-link";
    // The link sits outside the bundle, so finding the bundle requires resolving the link to the
    // real executable.
    fs::create_symlink(bundle_executable(probe_app()), link);
    ProcessRun run = run_process(link.string(), {"--exit=6"});
    EXPECT_EQ(run.exit_status, 6) << run.err;
    // The Resources working directory shows the bundle was found through the link.
    EXPECT_EQ(parse_probe_report(run.out).working_directory, probe_resources().string());
}

// Foundation is in its multi-threaded mode by the time managed code runs; plain `mono` has no
// Foundation at all, which shows that the probe's question is answered by the launcher's process.
TEST(ProbeBundle, FoundationIsMultiThreadedBeforeTheRuntimeRuns) {
    EXPECT_EQ(run_probe({}, {}, 0).foundation_threads, "multi");
    ProcessRun with_mono = run_with_mono({}, {});
    // An empty answer under plain `mono` means the "multi" above comes from the launcher's
    // process.
    EXPECT_EQ(parse_probe_report(with_mono.out).foundation_threads, "") << with_mono.err;
}

// A handler installed before the launcher (here by the start-up hook) still receives the crash
// signals that the runtime does not handle: raised from native code, each one reaches it.
TEST(SignalRecorderBundle, EarlierHandlersStillReceiveCrashSignals) {
    const fs::path app = fs::canonical(SIGNAL_RECORDER_APP);
    // Each crash signal is raised in a separate run of the signal-recorder bundle.
    for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        SCOPED_TRACE(strsignal(signal_number));
        ProcessRun run = run_process(bundle_executable(app).string(), {"--raise=" + std::to_string(signal_number)});
        EXPECT_TRUE(parse_probe_report(run.out).ran) << run.err;
        EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out;
        // The recorder's handler ends the process with 100 plus the signal number, so this status
        // proves the earlier handler ran.
        EXPECT_EQ(run.exit_status, 100 + signal_number) << run.err;
        // The number is padded to two digits; SIGILL, which is 4, gives "recorded signal 04".
        const std::string marker = std::string("recorded signal ") + (signal_number < 10 ? "0" : "") + std::to_string(signal_number);
        EXPECT_NE(run.err.find(marker), std::string::npos) << run.err;
    }
}

TEST(SetupRefusingBundle, ExitsWithMinusOneBeforeLookingAtTheBundle) {
    // Works on a copy, so deleting its MonoBundle leaves the shared built app intact for other
    // tests.
    BundleCopy copy(fs::canonical(SETUP_REFUSES_APP));
    ProcessRun intact = run_process(copy.executable().string(), {"--exit=5"});
    fs::remove_all(copy.managed());  // would fail the launch with 1 if the bundle were examined
    ProcessRun broken = run_process(copy.executable().string(), {"--exit=5"});
    for (const ProcessRun& run : {intact, broken}) {
        EXPECT_TRUE(run.exited);
        // 255 is how an exit with -1 appears as an 8-bit status.
        EXPECT_EQ(run.exit_status, 255) << run.err;
        EXPECT_FALSE(parse_probe_report(run.out).ran);
        // Refusing during setup writes nothing to stderr.
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
