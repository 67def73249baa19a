// The launched application fails in every way a user could meet: its entry point throws or
// returns a failure, an assembly it needs is missing or broken, its log directory cannot be
// written. Each case ends with a defined exit status and says why where it still can.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "test_bundle.h"

namespace {

const fs::path& faults_app() {
    // Resolved once for all cases; fs::canonical throws if the built application is not there.
    static const fs::path app = fs::canonical(FAULTS_APP);
    return app;
}

std::string read_file(const fs::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates a file to its first bytes; a file already shorter is written back whole.
void keep_prefix(const fs::path& file, size_t bytes) {
    const std::string contents = read_file(file);
    write_file(file, contents.substr(0, std::min(bytes, contents.size())));
}

// A log directory whose chosen files are full: they are already as large as the file-size limit
// the process runs under. (Log files must be regular files, so the always-full device cannot serve.)
constexpr rlim_t kLogSizeLimit = 256 * 1024;
// Each full file is exactly the size of the limit the process runs under, so the first byte the
// process appends passes the limit. The limit is only set in options, so it applies to the
// launched process alone.
fs::path full_log_directory(const BundleCopy& copy, bool full_out, bool full_err, ProcessOptions& options) {
    const fs::path logs = copy.root() / "logs";
    fs::create_directory(logs);
    if (full_out) write_file(logs / "stdout.log", std::string(kLogSizeLimit, '.'));
    if (full_err) write_file(logs / "stderr.log", std::string(kLogSizeLimit, '.'));
    options.file_size_limit = kLogSizeLimit;
    return logs;
}

// The fault entry writes this to standard output once Main runs; the test looks for it to tell
// whether managed code started.
constexpr char kStarted[] = "fault entry: started";
constexpr char kUnhandled[] = "Unhandled Exception:";

struct FaultCase {
    const char* name;
    std::vector<std::string> arguments;
    // Breaks the bundle copy or the environment; empty for none.
    std::function<void(BundleCopy&, ProcessOptions&)> breakage;
    int exit_status;
    bool entry_started;                 // Main ran far enough to say so
    std::vector<std::string> messages;  // each must appear in what the process wrote (or logged)
    // A log file name is read from the logs directory of the bundle copy, which full_log_directory
    // creates.
    const char* stream_with_messages;   // "err", "out" or a log file name
};

// Picks the text in which the case's messages are looked for: captured stderr, captured stdout, or
// a file in the copy's logs directory.
std::string where(const FaultCase& c, const ProcessRun& run, const BundleCopy& copy) {
    const std::string stream = c.stream_with_messages;
    if (stream == "err") return run.err;
    if (stream == "out") return run.out;
    return read_file(copy.root() / "logs" / stream);
}

TEST(LaunchFaults, EachFailureEndsWithADefinedStatusAndSaysWhy) {
    // The expected statuses follow the exit status's 8 bits: a return of 3 comes through as 3, and
    // -1 arrives as 255. For 256, whose low byte is 0, the expected status is 255 with a message;
    // 512 likewise expects 255, and 257 expects 1.
    const FaultCase cases[] = {
        {"the entry point returns 3", {"exit=3"}, nullptr, 3, true, {"fault entry: returning 3"}, "out"},
        {"the entry point returns -1", {"exit=-1"}, nullptr, 255, true, {}, "out"},
        {"the entry point returns 256, which the status would read as success",
         {"exit=256"}, nullptr, 255, true, {"the entry point returned 256, which an exit status cannot carry"}, "err"},
        {"the entry point returns 512", {"exit=512"}, nullptr, 255, true, {"returned 512"}, "err"},
        {"the entry point returns 257", {"exit=257"}, nullptr, 1, true, {}, "err"},
        {"the entry point throws",
         {"throw"}, nullptr, 1, true,
         {kUnhandled, "System.InvalidOperationException: the fault entry throws as asked"}, "err"},
        {"the platform binding is missing",
         {"binding"},
         [](BundleCopy& b, ProcessOptions&) { fs::remove(b.managed() / "PlatformBinding.dll"); },
         1, true, {kUnhandled, "System.IO.FileNotFoundException", "'PlatformBinding"}, "err"},
        {"the platform binding is cut short",
         {"binding"},
         [](BundleCopy& b, ProcessOptions&) { keep_prefix(b.managed() / "PlatformBinding.dll", 4096); },
         1, true, {kUnhandled, "'PlatformBinding"}, "err"},
        {"a class library the runtime needs is missing",
         {"exit=0"},
         [](BundleCopy& b, ProcessOptions&) { fs::remove(b.managed() / "mscorlib.dll"); },
         1, false, {"Kestavo: the runtime cannot start: '", "/MonoBundle/mscorlib.dll' is missing"}, "err"},
        {"the entry assembly is empty",
         {},
         [](BundleCopy& b, ProcessOptions&) { write_file(b.managed() / "FaultEntry.exe", ""); },
         2, false, {"Cannot open assembly", "FaultEntry.exe': File does not contain a valid CIL image.",
                    "Kestavo: the runtime cannot open the entry assembly '"}, "err"},
        {"the entry assembly is cut short",
         {},
         [](BundleCopy& b, ProcessOptions&) { keep_prefix(b.managed() / "FaultEntry.exe", 300); },
         2, false, {"File does not contain a valid CIL image."}, "err"},
        {"the entry assembly is noise",
         {},
         [](BundleCopy& b, ProcessOptions&) {
             std::string noise(4096, '\0');
             for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 151 + 7) & 0xff);
             // The "MZ" start is the DOS/PE signature, so the file begins like an image and fails
             // only at the CIL check.
             write_file(b.managed() / "FaultEntry.exe", "MZ" + noise);
         },
         2, false, {"File does not contain a valid CIL image."}, "err"},
        {"the log directory is on a read-only file system",
         {"exit=0"},
         [](BundleCopy&, ProcessOptions& o) { o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = "/sys/kestavo-logs"; },
         1, false, {"cannot create the log directory '/sys/kestavo-logs'"}, "err"},
        {"the log directory takes no new files",
         {"exit=0"},
         [](BundleCopy&, ProcessOptions& o) { o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = "/proc/self"; },
         1, false, {"cannot open the log file '/proc/self/stdout.log'"}, "err"},
        {"the standard output log is full",
         {"write=3", "exit=0"},
         [](BundleCopy& b, ProcessOptions& o) {
             // With stdout.log full, the entry point's writes fail, and the resulting IOException
             // is expected in stderr.log.
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = full_log_directory(b, true, false, o).string();
         },
         1, false, {kUnhandled, "System.IO.IOException: "}, "stderr.log"},
        {"the standard error log is full",
         {"write=3", "exit=0"},
         [](BundleCopy& b, ProcessOptions& o) {
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = full_log_directory(b, false, true, o).string();
         },
         1, true, {"fault entry: output line 0"}, "stdout.log"},
        {"both logs are full",
         {"write=3", "exit=0"},
         [](BundleCopy& b, ProcessOptions& o) {
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = full_log_directory(b, true, true, o).string();
         },
         1, false, {}, "err"},
    };
    // Each case gets a fresh copy of the bundle and fresh options, so one case's breakage never
    // reaches the next.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy copy(faults_app());
        ProcessOptions options;
        if (c.breakage) c.breakage(copy, options);
        const ProcessRun run = run_process(copy.executable().string(), c.arguments, options);
        // A process that did not exit makes the remaining checks meaningless, so the loop stops
        // there.
        ASSERT_TRUE(run.exited) << "timed out: " << run.timed_out << "\n" << run.err;
        EXPECT_EQ(run.exit_status, c.exit_status) << run.out << run.err;
        const std::string text = where(c, run, copy);
        for (const std::string& message : c.messages) EXPECT_NE(text.find(message), std::string::npos) << text;
        // When output goes to stdout.log, the start marker is looked for in that file, since the
        // captured stdout then stays empty of it.
        const std::string out = std::string(c.stream_with_messages) == "stdout.log" ? text : run.out;
        EXPECT_EQ(out.find(kStarted) != std::string::npos, c.entry_started) << out;
        // Once the entry point runs, a failure is the application's: the launcher adds nothing.
        if (c.entry_started) {
            EXPECT_EQ(run.err.find("Kestavo: the runtime"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("has no entry point"), std::string::npos) << run.err;
        }
    }
}

}  // namespace
