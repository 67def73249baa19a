// Broken bundles and hostile settings: each gets a clear message and a defined exit, never a hang.
#include <gtest/gtest.h>

#include <functional>

#include "test_bundle.h"

namespace {

const fs::path& probe_app() {
    static const fs::path app = fs::canonical(PROBE_APP);
    return app;
}
constexpr int kProbeStatus = 9;

struct BadInputCase {
    const char* name;
    // Breaks the copy; may change the options or the program started.
    std::function<void(BundleCopy&, ProcessOptions&, fs::path& program)> breakage;
    int exit_status;
    std::vector<std::string> messages;  // each must appear on standard error
    bool probe_runs;
};

void set_entry(BundleCopy& copy, const std::string& xml_value) {
    write_file(copy.contents() / "Info.plist", info_plist_with_entry(xml_value));
}

std::string missing_entry_text(const std::string& name, const fs::path& managed) {
    return "Could not find the executable '" + name + "'\n\nFull path: " + managed.string() + "/" + name;
}

TEST(BadInput, EachCaseFailsClearly) {
    const BadInputCase cases[] = {
        {"no Info.plist and no <program>.exe",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove(b.contents() / "Info.plist"); },
         1, {"no Info.plist at", "Could not find the executable 'Kestavo.exe'"}, false},
        {"no Info.plist, so <program>.exe is the entry",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove(b.contents() / "Info.plist");
             fs::copy_file(b.managed() / "StartupProbe.exe", b.managed() / "Kestavo.exe");
         },
         kProbeStatus, {"no Info.plist at"}, true},
        {"no MonoBundleExecutable key, so <program>.exe is the entry",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             write_file(b.contents() / "Info.plist", plist_document("<dict>\n</dict>"));
             fs::copy_file(b.managed() / "StartupProbe.exe", b.managed() / "Kestavo.exe");
         },
         kProbeStatus, {}, true},
        {"Info.plist is not a property list",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_document("<dict><key>CFBundleName</key>")); },
         1, {"unusable Info.plist", "is not a property list dictionary"}, false},
        {"Info.plist is binary noise",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             write_file(b.contents() / "Info.plist", std::string("\xff\xfe\x00\x01\x80", 5));
         },
         1, {"unusable Info.plist"}, false},
        {"Info.plist holds an array",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             write_file(b.contents() / "Info.plist", plist_document("<array>\n</array>"));
         },
         1, {"is not a property list dictionary"}, false},
        {"Info.plist is a directory",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove(b.contents() / "Info.plist");
             fs::create_directory(b.contents() / "Info.plist");
         },
         1, {"unusable Info.plist", "is not a regular file"}, false},
        {"MonoBundleExecutable is not a string",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<integer>3</integer>"); },
         1, {"'MonoBundleExecutable' is not a string"}, false},
        {"no MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove_all(b.managed()); },
         1, {"has no managed-code directory"}, false},
        {"MonoBundle is a file",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove_all(b.managed());
             write_file(b.managed(), "x");
         },
         1, {"has no managed-code directory"}, false},
        {"no Resources",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove_all(b.contents() / "Resources"); },
         1, {"cannot enter the resources directory"}, false},
        {"entry climbs out with ..",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<string>../MacOS/Kestavo</string>"); },
         1, {"is not a plain file name", "Could not find the executable '../MacOS/Kestavo'"}, false},
        {"entry is an absolute path",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             set_entry(b, "<string>" + (b.managed() / "StartupProbe.exe").string() + "</string>");
         },
         1, {"is not a plain file name"}, false},
        {"entry is empty",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<string></string>"); },
         1, {"is not a plain file name"}, false},
        {"entry is a symlink leaving MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::copy_file(b.managed() / "StartupProbe.exe", b.root() / "Outside.exe");
             fs::create_symlink(b.root() / "Outside.exe", b.managed() / "Escape.exe");
             set_entry(b, "<string>Escape.exe</string>");
         },
         1, {"leads outside the managed-code directory", "Could not find the executable 'Escape.exe'"}, false},
        {"entry is a symlink staying in MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::create_symlink("StartupProbe.exe", b.managed() / "Alias.exe");
             set_entry(b, "<string>Alias.exe</string>");
         },
         kProbeStatus, {}, true},
        {"entry is a directory",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::create_directory(b.managed() / "Folder.exe");
             set_entry(b, "<string>Folder.exe</string>");
         },
         1, {"Could not find the executable 'Folder.exe'"}, false},
        {"machine.config is not UTF-8",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             write_file(b.managed() / "machine.config", "<configuration>\xff\xfe</configuration>");
         },
         kProbeStatus, {"machine.config' is not UTF-8 text; the runtime starts without it"}, true},
        {"config is not UTF-8",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "config", "\xc0\xaf"); },
         kProbeStatus, {"/config' is not UTF-8 text; the runtime starts without it"}, true},
        {"log directory under a file",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             write_file(b.root() / "plain-file", "x");
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "plain-file" / "logs").string();
         },
         1, {"cannot create the log directory"}, false},
        {"log directory is a file",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             write_file(b.root() / "plain-file", "x");
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "plain-file").string();
         },
         1, {"exists and is not a directory"}, false},
        {"MONO_ENV_OPTIONS with an open quote",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "--debug=casts '--verbose"; },
         1, {"MONO_ENV_OPTIONS cannot be read: unterminated single quote"}, false},
        {"MONO_ENV_OPTIONS ending in a backslash",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "--debug=casts \\"; },
         1, {"MONO_ENV_OPTIONS cannot be read: trailing backslash"}, false},
        {"executable outside a bundle",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) {
             program = b.root() / "Kestavo";
             fs::copy_file(b.executable(), program);
         },
         1, {"is not inside an application bundle"}, false},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        BundleCopy copy(probe_app());
        ProcessOptions options;
        fs::path program = copy.executable();
        c.breakage(copy, options, program);
        ProcessRun run = run_process(program.string(), {"--exit=" + std::to_string(kProbeStatus)}, options);
        EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out;
        EXPECT_EQ(run.exit_status, c.exit_status) << run.err;
        for (const std::string& message : c.messages) EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(parse_probe_report(run.out).ran, c.probe_runs) << run.out;
    }
}

// With no display (or one that cannot be reached) the alert cannot be shown: the text is logged
// and the launch ends with status 1 instead of waiting for a button no one can press.
TEST(MissingEntry, LogsTheExactTextAndExitsWithOne) {
    const std::optional<std::string> displays[] = {std::nullopt, std::string(":987"), std::string("")};
    for (const std::optional<std::string>& display : displays) {
        SCOPED_TRACE(display.value_or("DISPLAY unset"));
        BundleCopy copy(probe_app());
        fs::remove(copy.managed() / "StartupProbe.exe");
        ProcessOptions options;
        options.environment["DISPLAY"] = display;
        ProcessRun run = run_process(copy.executable().string(), {}, options);
        EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out;
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.err.find(missing_entry_text("StartupProbe.exe", copy.managed())), std::string::npos) << run.err;
        EXPECT_FALSE(parse_probe_report(run.out).ran);
    }
}

}  // namespace
