// What the launcher sends to the system log, read from a /dev/log of the test's own
// (system_log_capture): one record per message, the tag once, every value on one line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "test_bundle.h"

namespace {

constexpr int kCannotCapture = 125;

std::string from_hex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

struct SystemLogCase {
    const char* name;
    // Breaks the copy; may name another program to start (a link to the executable).
    std::function<void(BundleCopy&, fs::path& program)> breakage;
    std::string tag;       // as the line shows it
    std::string message;   // as the line shows it; "<managed>" stands for the copy's MonoBundle
};

std::string with_managed(std::string text, const BundleCopy& copy) {
    const std::string marker = "<managed>";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), copy.managed().string());
    return text;
}

TEST(SystemLog, OneRecordPerMessageTaggedOnceOnOneLine) {
    const SystemLogCase cases[] = {
        {"a message of several lines naming a value that holds controls",
         [](BundleCopy& b, fs::path&) {
             write_file(b.contents() / "Info.plist",
                        "{ CFBundleName = Probe; MonoBundleExecutable = \"Gone\\033[2J\\n.exe\"; }\n");
         },
         "Kestavo",
         "Could not find the executable 'Gone\\x1b[2J\\n.exe'\\n\\nFull path: <managed>/Gone\\x1b[2J\\n.exe"},
        {"a program name that holds controls",
         [](BundleCopy& b, fs::path& program) {
             fs::remove(b.managed() / "StartupProbe.exe");
             program = b.root() / "Kest\x1b]0;title\x07" "avo";
             fs::create_symlink(b.executable(), program);
         },
         "Kest\\x1b]0;title\\x07avo",
         "Could not find the executable 'StartupProbe.exe'\\n\\nFull path: <managed>/StartupProbe.exe"},
        {"a failure the runtime ends the process for",
         [](BundleCopy& b, fs::path&) { fs::remove(b.managed() / "mscorlib.dll"); },
         "Kestavo",
         "the runtime cannot start: '<managed>/mscorlib.dll' is missing"},
    };
    for (const SystemLogCase& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy copy(fs::canonical(PROBE_APP));
        fs::path program = copy.executable();
        c.breakage(copy, program);
        const fs::path records_file = copy.root() / "records";
        ProcessRun run = run_process(SYSTEM_LOG_CAPTURE, {records_file.string(), program.string()});
        if (run.exit_status == kCannotCapture && run.err.rfind("system_log_capture:", 0) == 0)
            GTEST_SKIP() << "no system log of the test's own here: " << run.err;
        EXPECT_EQ(run.exit_status, 1) << run.err;

        const std::string line = c.tag + ": " + with_managed(c.message, copy);
        EXPECT_EQ(run.err, line + "\n");
        std::vector<std::string> records;
        std::ifstream in(records_file);
        for (std::string hex; std::getline(in, hex);) records.push_back(from_hex(hex));
        ASSERT_EQ(records.size(), 1u);
        // "<11>" (the user facility, error level), the time as "Dec 14 19:25:09 ", then the line.
        const std::string priority = "<11>";
        const size_t time_length = std::string("Dec 14 19:25:09 ").size();
        ASSERT_GT(records[0].size(), priority.size() + time_length) << records[0];
        const std::string time = records[0].substr(priority.size(), time_length);
        EXPECT_EQ(records[0].substr(0, priority.size()), priority) << records[0];
        EXPECT_TRUE(time[9] == ':' && time[12] == ':' && time[15] == ' ') << records[0];
        EXPECT_EQ(records[0].substr(priority.size() + time_length), line);
    }
}

}  // namespace
