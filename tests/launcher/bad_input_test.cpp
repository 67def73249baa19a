// Broken bundles and hostile settings: each gets a clear message and a defined exit, never a hang.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "plist_bytes.h"
#include "test_bundle.h"

namespace {

// Resolved once, on the first call, through the function-local static; fs::canonical throws if
// PROBE_APP does not exist, so a missing probe bundle fails the first test that asks for it.
const fs::path& probe_app() {
    static const fs::path app = fs::canonical(PROBE_APP);
    return app;
}
// The probe is always started with "--exit=9". Cases where it runs expect this status, so a 9 can
// only come from the probe, never from the launcher's own failures (1) or the runtime's (2).
constexpr int kProbeStatus = 9;

// One scenario, aggregate-initialized in field order: name, breakage, exit status, messages,
// whether the probe runs, then the optional outcome and as_mono. Most cases give only the first
// five.
struct BadInputCase {
    const char* name;
    // Breaks the copy; may change the options or the program started.
    std::function<void(BundleCopy&, ProcessOptions&, fs::path& program)> breakage;
    // Status the started program must end with: kProbeStatus when the probe runs to its end,
    // otherwise the launcher's or runtime's own status.
    int exit_status;
    std::vector<std::string> messages;  // each must appear on standard error
    // Whether the probe's report must appear on the run's standard output; run_cases compares it
    // with report.ran.
    bool probe_runs;
    // Further checks of what the run left behind (log files, the probe's report); may be empty.
    std::function<void(const BundleCopy&, const ProcessRun&)> outcome = nullptr;
    // `mono` started on the same entry assembly runs it exactly when the launcher does, with the
    // same arguments and status.
    bool as_mono = false;
};

// Rewrites Info.plist around raw XML for the entry's value, so a case can give a non-string value
// such as an <integer> as well as a <string>.
void set_entry(BundleCopy& copy, const std::string& xml_value) {
    write_file(copy.contents() / "Info.plist", info_plist_with_entry(xml_value));
}

// Reads every byte, NULs included. A file that cannot be opened gives an empty range, so the
// result is "".
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both streams went to the log directory `logs`, each into its own file.
void expect_streams_in(const fs::path& logs, const ProcessRun& run) {
    // With a log directory, standard output is sent to stdout.log, so the run's captured output
    // must stay empty.
    EXPECT_EQ(run.out, "");
    ProbeReport report = parse_probe_report(file_text(logs / "stdout.log"));
    EXPECT_TRUE(report.ran) << "stdout.log: " << file_text(logs / "stdout.log");
    // run_cases adds no extra arguments to these cases, so the probe sees only the status
    // argument.
    EXPECT_EQ(report.arguments, (std::vector<std::string>{"--exit=9"}));
    const std::string err = file_text(logs / "stderr.log");
    EXPECT_NE(err.find("StartupProbe: finished with status 9"), std::string::npos) << "stderr.log: " << err;
    // The probe's report lines hold "\targ\t". Finding that in stderr.log means the two streams
    // were crossed.
    EXPECT_EQ(err.find("\targ\t"), std::string::npos) << "the probe's report went to stderr.log";
}

// Moves the bundle copy under `directory` (made in the copy's root) and starts it there.
void move_bundle_under(BundleCopy& b, const std::string& directory, fs::path& program) {
    // The bundle is renamed rather than copied, so the copy keeps a single bundle. The caller's
    // program path must be reset, because copy.executable() still names the old place.
    fs::create_directory(b.root() / directory);
    fs::rename(b.app(), b.root() / directory / b.app().filename());
    program = b.root() / directory / b.app().filename() / "Contents" / "MacOS" / "Kestavo";
}

// Nests the bundle copy so deep that its whole path is longer than PATH_MAX, using only short
// paths on the way; the program is then named relative to a working directory within the limit.
void nest_beyond_path_max(BundleCopy& b, ProcessOptions& o, fs::path& program) {
    // Each level is 200 bytes, plus one for its '/', so each level adds 201 bytes to the path.
    const std::string level(200, 'd');
    // Start: root/n/<app>. Each pass below puts one more level on top of n's contents and uses
    // only short paths to do it.
    fs::create_directory(b.root() / "n");
    fs::rename(b.app(), b.root() / "n" / b.app().filename());
    const int levels = 22;  // 22 * 201 bytes: past PATH_MAX (4096)
    // One pass: make t, move n into t as t/<level>, then rename t back to n. After 22 passes the
    // tree is root/n/<level>×22/<app>, past 4096 bytes, though no single call named a long path.
    for (int i = 0; i < levels; ++i) {
        fs::create_directory(b.root() / "t");
        fs::rename(b.root() / "n", b.root() / "t" / level);
        fs::rename(b.root() / "t", b.root() / "n");
    }
    // The 22 levels are split in two halves of 11: start takes the first 11 and rest the last 11.
    // Each half is about 2211 bytes, so both the working directory and the relative program path
    // stay within PATH_MAX.
    fs::path start = b.root() / "n", rest;
    for (int i = 0; i < levels; ++i) (i < levels / 2 ? start : rest) /= level;
    // The child starts in this working directory and is named by the relative rest, so starting it
    // never needs the whole long path.
    o.working_directory = start.string();
    program = rest / b.app().filename() / "Contents" / "MacOS" / "Kestavo";
}

// Nests the bundle copy so that its Contents directory's path has exactly `length` bytes; the
// executable is named by its absolute path, which the system takes up to length 4081. Short
// directories are renamed into place: no file can be made under a path past the limit.
void place_contents_at(BundleCopy& b, size_t length, fs::path& program) {
    // The app first goes under t. fixed is the length of its Contents path before any levels are
    // added, and length is taken to exceed it.
    fs::create_directory(b.root() / "t");
    fs::rename(b.app(), b.root() / "t" / b.app().filename());
    const size_t fixed = (b.root() / "t" / b.app().filename() / "Contents").string().size();
    std::vector<std::string> levels;
    for (size_t room = length - fixed; room > 0;) {
        size_t size = std::min<size_t>(200, room - 1);
        if (room - (size + 1) == 1) --size;  // a last level of one byte would be an empty name
        levels.emplace_back(size, 'd');
        room -= size + 1;
    }
    // The final path starts at root/t; the renames below keep t as the outer directory.
    fs::path nested = b.root() / "t";
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        fs::create_directory(b.root() / "n");
        fs::rename(b.root() / "t", b.root() / "n" / *level);
        fs::rename(b.root() / "n", b.root() / "t");
    }
    for (const std::string& level : levels) nested /= level;
    program = nested / b.app().filename() / "Contents" / "MacOS" / "Kestavo";
    // Two parent_path steps from the executable give Contents. Its path must have exactly `length`
    // bytes. ASSERT_EQ in a void helper leaves only this helper, and the failure is still
    // recorded.
    ASSERT_EQ(program.parent_path().parent_path().string().size(), length);
}

// The managed-code directory of the bundle whose executable is `program`.
fs::path managed_of(const fs::path& program) { return program.parent_path().parent_path() / "MonoBundle"; }

// An Info.plist naming the probe as the entry, with further keys (XML, each a key and its value).
std::string plist_with_keys(const std::string& keys) {
    // MonoBundleExecutable always names the probe, so extra keys are tested on a bundle that
    // otherwise launches.
    return plist_document("<dict><key>MonoBundleExecutable</key><string>StartupProbe.exe</string>" + keys + "</dict>");
}

// Matches the outcome signature of BadInputCase: the probe's reported environment must not hold
// the variable at all.
void expect_no_registry_path(const BundleCopy&, const ProcessRun& run) {
    EXPECT_EQ(parse_probe_report(run.out).variable("MONO_REGISTRY_PATH"), std::nullopt);
}

// `mono` started on the same assembly ends with the same status.
void expect_mono_status(const fs::path& assembly, const ProcessRun& run) {
    // mono is given the assembly alone, with no arguments and default options, and its status must
    // equal the launcher's.
    ProcessRun with_mono = run_process("/usr/bin/mono", {assembly.string()});
    EXPECT_EQ(run.exit_status, with_mono.exit_status) << "mono: " << with_mono.out << with_mono.err;
}

// The alert's text as its logged line shows it: the line breaks escaped.
std::string missing_entry_line(const std::string& name, const fs::path& managed) {
    // The "\\n" are a literal backslash and n, as the logged line shows them. Example: name
    // "StartupProbe.exe" and managed "/x/MonoBundle" give "Could not find the executable
    // 'StartupProbe.exe'\n\nFull path: /x/MonoBundle/StartupProbe.exe", with literal escapes and a
    // real newline at the end.
    return "Could not find the executable '" + name + "'\\n\\nFull path: " + managed.string() + "/" + name + "\n";
}

// Runs each case on a fresh copy of the probe bundle.
void run_cases(const std::vector<BadInputCase>& cases) {
    for (const BadInputCase& c : cases) {
        // SCOPED_TRACE tags every failure below with the case name, because the cases share one
        // test.
        SCOPED_TRACE(c.name);
        // Each case breaks its own fresh copy, so no breakage reaches another case.
        BundleCopy copy(probe_app());
        ProcessOptions options;
        // The default program is the copy's own executable. The breakage may point it elsewhere,
        // for example into a moved bundle.
        fs::path program = copy.executable();
        c.breakage(copy, options, program);
        // The status argument always comes first; a case's extra arguments follow it.
        std::vector<std::string> arguments{"--exit=" + std::to_string(kProbeStatus)};
        arguments.insert(arguments.end(), options.extra_arguments.begin(), options.extra_arguments.end());
        ProcessRun run = run_process(program.string(), arguments, options);
        // A run that did not exit is reported with its timeout flag, so a hang shows as a failure
        // instead of blocking the suite.
        EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out;
        EXPECT_EQ(run.exit_status, c.exit_status) << run.err;
        // Each message only has to appear somewhere in standard error, in any order; other text
        // around it is allowed.
        for (const std::string& message : c.messages) EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        const ProbeReport report = parse_probe_report(run.out);
        EXPECT_EQ(report.ran, c.probe_runs) << run.out;
        // The class library comes from the bundle's own managed-code directory, whatever its path.
        if (report.ran) {
            // canonical resolves links, so a MonoBundle reached through directory links still
            // compares equal to the path the runtime reports.
            EXPECT_EQ(report.corlib, (fs::canonical(managed_of(program)) / "mscorlib.dll").string());
        }
        // Extra checks run after the common ones; some also restore state, such as permissions.
        if (c.outcome) c.outcome(copy, run);
        // mono gets the entry assembly's path followed by the same arguments, and the same options
        // (environment, working directory, closed descriptors).
        if (c.as_mono) {
            std::vector<std::string> mono_arguments{(managed_of(program) / "StartupProbe.exe").string()};
            mono_arguments.insert(mono_arguments.end(), arguments.begin(), arguments.end());
            ProcessRun with_mono = run_process("/usr/bin/mono", mono_arguments, options);
            const ProbeReport expected = parse_probe_report(with_mono.out);
            EXPECT_EQ(report.ran, expected.ran) << "mono: " << with_mono.err;
            // Status and arguments are compared only when mono's run reached the probe. Otherwise
            // agreeing on "did not run" is enough.
            if (expected.ran) {
                EXPECT_EQ(run.exit_status, with_mono.exit_status);
                EXPECT_EQ(report.arguments, expected.arguments);
            }
        }
    }
}

// Info.plist as a file: missing, linked, unreadable, beyond the reader's limits.
TEST(BadInput, InfoPlistFiles) {
    // Info.plist itself as a file. Each case expects either the probe's status, when the launch
    // goes on, or 1 with its message.
    run_cases({
        {"no Info.plist and no <program>.exe",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove(b.contents() / "Info.plist"); },
         1, {"no Info.plist at", "Could not find the executable 'Kestavo.exe'"}, false},
        {"no Info.plist, so <program>.exe is the entry",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // With no Info.plist, the entry falls back to <program>.exe, Kestavo.exe; the probe
             // is copied under that name so the fallback can run.
             fs::remove(b.contents() / "Info.plist");
             fs::copy_file(b.managed() / "StartupProbe.exe", b.managed() / "Kestavo.exe");
         },
         kProbeStatus, {"no Info.plist at"}, true},
        {"no MonoBundleExecutable key, so <program>.exe is the entry",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // An empty dictionary has no MonoBundleExecutable, so the same fallback applies and
             // no message is expected.
             write_file(b.contents() / "Info.plist", plist_document("<dict>\n</dict>"));
             fs::copy_file(b.managed() / "StartupProbe.exe", b.managed() / "Kestavo.exe");
         },
         kProbeStatus, {}, true},
        {"Info.plist is not a property list",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_document("<dict><key>CFBundleName</key>")); },
         1, {"unusable Info.plist", "is not a property list dictionary"}, false},
        {"Info.plist is binary noise",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The length 5 is given because the text holds a NUL; built from the pointer alone,
             // the string would end at the \x00.
             write_file(b.contents() / "Info.plist", std::string("\xff\xfe\x00\x01\x80", 5));
         },
         1, {"unusable Info.plist"}, false},
        {"Info.plist holds an array",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             write_file(b.contents() / "Info.plist", plist_document("<array>\n</array>"));
         },
         1, {"is not a property list dictionary"}, false},
        {"Info.plist is a link to a missing file",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove(b.contents() / "Info.plist");
             // A relative link whose target does not exist; the message names the target as the
             // link gives it.
             fs::create_symlink("Shared.plist", b.contents() / "Info.plist");
         },
         1, {"unusable Info.plist: '", "/Info.plist' is a link to 'Shared.plist', which does not exist\n"}, false},
        {"Info.plist starts with a byte-order mark",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The byte-order mark goes in front of an otherwise good plist, so the mark alone
             // causes the refusal.
             write_file(b.contents() / "Info.plist", "\xef\xbb\xbf" + info_plist_with_entry("<string>StartupProbe.exe</string>"));
         },
         1, {"Info.plist' is unreadable: it starts with a UTF-8 byte-order mark, which the property-list reader does not take\n"},
         false},
        {"Info.plist holds a single newline",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", "\n"); },
         1, {"Info.plist' is unreadable: it holds nothing but white space or comments\n"}, false},
        {"Info.plist is a directory",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove(b.contents() / "Info.plist");
             // The file is replaced by a directory of the same name, so the regular-file check
             // refuses it.
             fs::create_directory(b.contents() / "Info.plist");
         },
         1, {"unusable Info.plist", "is not a regular file"}, false},
        // Info.plist beyond the reader's limits, in each format.
        {"Info.plist nested deep, XML",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", nested_xml_plist(60000)); },
         1, {"unusable Info.plist", "Info.plist' is unreadable: it is nested deeper than 64 levels"}, false},
        {"Info.plist nested deep, text",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", nested_text_plist(200000)); },
         1, {"Info.plist' is unreadable: it is nested deeper than 64 levels"}, false},
        {"Info.plist nested deep, binary",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", nested_binary_plist(200)); },
         1, {"Info.plist' is unreadable: it is nested deeper than 64 levels"}, false},
        {"Info.plist nested within the limit",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // 62 nested levels stay within the limit of 64, so this plist is read. Without an
             // entry key, Kestavo.exe is the entry.
             write_file(b.contents() / "Info.plist", nested_xml_plist(62));
             fs::copy_file(b.managed() / "StartupProbe.exe", b.managed() / "Kestavo.exe");
         },
         kProbeStatus, {}, true},
        {"Info.plist of binary arrays holding each other",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // Object 0 maps key "K" to object 2. Object 2 lists itself among its members, and
             // objects 2 and 3 refer to each other.
             write_file(b.contents() / "Info.plist", binary_plist({binary_dict({1}, {2}), binary_ascii("K"),
                                                                    binary_array({3, 3, 2}), binary_array({2, 3, 2})}));
         },
         1, {"Info.plist' is unreadable: its binary object 2 contains itself"}, false},
        {"Info.plist of binary arrays doubling",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The dictionary again points its key at object 2.
             std::vector<std::string> objects{binary_dict({1}, {2}), binary_ascii("K")};
             // Array i sits at index 2+i and lists object 3+i twice, so each level doubles what is
             // reached: fully expanded, object 2 leads to 2^40 copies of the last object.
             for (unsigned char i = 0; i < 40; ++i) objects.push_back(binary_array({static_cast<unsigned char>(3 + i), static_cast<unsigned char>(3 + i)}));
             // Index 42 ends the chain with a plain string.
             objects.push_back(binary_ascii("x"));
             write_file(b.contents() / "Info.plist", binary_plist(objects));
         },
         1, {"Info.plist' is unreadable: it holds more than 100000 objects"}, false},
        {"Info.plist is 4 KiB of zeros",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", std::string(4096, '\0')); },
         1, {"Info.plist' is unreadable: it is not an XML, binary or text property list"}, false},
        {"Info.plist binary with an undecodable string",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The ASCII string object holds a byte past ASCII, which the toolkit's reader fails
             // on.
             write_file(b.contents() / "Info.plist", binary_plist({binary_dict({1}, {2}), binary_ascii("CFBundleName"),
                                                                    binary_ascii("caf\xe9")}));
         },
         1, {"unusable Info.plist", "Info.plist' is unreadable: the toolkit's property-list reader failed on it"}, false},
    });
}

// The keys read from Info.plist: only a value that chooses a file stops the launch.
TEST(BadInput, InfoPlistKeys) {
    // Keys read from Info.plist. Only MonoBundleExecutable stops the launch; a bad
    // CFBundleIdentifier or CFBundleName only brings a message and a fallback.
    run_cases({
        {"MonoBundleExecutable is not a string",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<integer>3</integer>"); },
         1, {"'MonoBundleExecutable' is not a string"}, false},
        {"MonoBundleExecutable holding a NUL",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<string>StartupProbe.exe&#0;/../../x</string>"); },
         1, {"unusable Info.plist", "the value of 'MonoBundleExecutable' holds a NUL character"}, false},
        // MONO_REGISTRY_PATH names a directory after CFBundleIdentifier: any one path component is taken.
        {"CFBundleIdentifier that is one plain name",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><string>Kestavo</string>")); },
         kProbeStatus, {}, true,
         [](const BundleCopy&, const ProcessRun& run) {
             // The variable is the system application-support directory joined with the
             // identifier. A good identifier brings no message.
             EXPECT_EQ(parse_probe_report(run.out).variable("MONO_REGISTRY_PATH"), system_application_support_directory() + "/Kestavo");
             EXPECT_EQ(run.err.find("CFBundleIdentifier"), std::string::npos) << run.err;
         }},
        {"CFBundleIdentifier with spaces, '..' inside and text past ASCII",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><string>My ..App \xe2\x9c\x93</string>")); },
         kProbeStatus, {}, true,
         [](const BundleCopy&, const ProcessRun& run) {
             // One path component may hold spaces, a ".." inside it and non-ASCII bytes; it is
             // taken unchanged.
             EXPECT_EQ(parse_probe_report(run.out).variable("MONO_REGISTRY_PATH"),
                       system_application_support_directory() + "/My ..App \xe2\x9c\x93");
         }},
        {"CFBundleIdentifier that is a path",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><string>../../../../tmp/evil</string>")); },
         kProbeStatus, {"CFBundleIdentifier '../../../../tmp/evil' holds a '/'; MONO_REGISTRY_PATH is not set\n"}, true,
         expect_no_registry_path},
        {"CFBundleIdentifier '..'",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><string>..</string>")); },
         kProbeStatus, {"CFBundleIdentifier '..' names a directory itself; MONO_REGISTRY_PATH is not set\n"}, true,
         expect_no_registry_path},
        {"CFBundleIdentifier holding a NUL",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><string>org.kestavo&#0;x</string>")); },
         kProbeStatus, {"CFBundleIdentifier 'org.kestavo\\x00x' holds a control character; MONO_REGISTRY_PATH is not set\n"},
         true, expect_no_registry_path},
        {"CFBundleIdentifier holding a terminal's escape",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // A text-format plist: its \033 and \n escapes give ESC and a newline. The expected
             // message shows them escaped as \x1b and \n, so the terminal never receives them.
             write_file(b.contents() / "Info.plist",
                        "{ MonoBundleExecutable = StartupProbe.exe; CFBundleIdentifier = \"org\\033[2J\\n\"; }");
         },
         kProbeStatus, {"CFBundleIdentifier 'org\\x1b[2J\\n' holds a control character; MONO_REGISTRY_PATH is not set\n"},
         true, expect_no_registry_path},
        {"CFBundleIdentifier that is not a string",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleIdentifier</key><array/>")); },
         kProbeStatus, {"the value of 'CFBundleIdentifier' is not a string; MONO_REGISTRY_PATH is not set\n"}, true,
         expect_no_registry_path},
        // CFBundleName is only the alert's title: never a reason to stop.
        {"CFBundleName holding a NUL, the entry missing",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // CFBundleName is only the alert's title. With the entry removed, the alert is built,
             // and the NUL warning appears beside the missing-entry message while the status stays
             // 1.
             write_file(b.contents() / "Info.plist", plist_with_keys("<key>CFBundleName</key><string>Pro&#0;be</string>"));
             fs::remove(b.managed() / "StartupProbe.exe");
         },
         1, {"the value of 'CFBundleName' holds a NUL character; U+FFFD stands in for it\n",
             "Could not find the executable 'StartupProbe.exe'"}, false},
        {"CFBundleName that is not a string",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.contents() / "Info.plist", plist_with_keys(
             "<key>CFBundleName</key><integer>7</integer>")); },
         kProbeStatus, {"the value of 'CFBundleName' is not a string; the program's name stands in for it\n"}, true},
        // A key given twice: the toolkit keeps its last value, and the launcher says so.
        {"Info.plist names keys twice, XML",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // "&#78;" is an XML character reference for N, so CFBundleName is given twice. The
             // last MonoBundleExecutable names the probe, so the launch goes on. Both warnings
             // come in key order, the second with the "Kestavo: " prefix.
             write_file(b.contents() / "Info.plist", plist_document(
                 "<dict><key>MonoBundleExecutable</key><string>Gone.exe</string><key>CFBundleName</key><string>A</string>"
                 "<key>Nested</key><dict><key>N</key><true/><key>N</key><false/></dict>"
                 "<key>CFBundle&#78;ame</key><string>B</string>"
                 "<key>MonoBundleExecutable</key><string>StartupProbe.exe</string></dict>"));
         },
         kProbeStatus, {"Info.plist gives the key 'MonoBundleExecutable' more than once; its last value is used\n"
                        "Kestavo: Info.plist gives the key 'CFBundleName' more than once; its last value is used\n"}, true,
         [](const BundleCopy&, const ProcessRun& run) {
             // The nested dictionary repeats N, but duplicates are checked only among the keys of
             // the top dictionary.
             EXPECT_EQ(run.err.find("'N'"), std::string::npos) << "a nested dictionary's keys are its own: " << run.err;
         }},
        {"Info.plist names a key twice, text",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The octal escape \102 spells B, so the two keys are the same after decoding; the
             // later value names the probe.
             write_file(b.contents() / "Info.plist",
                        "{ MonoBundleExecutable = Gone.exe; \"Mono\\102undleExecutable\" = StartupProbe.exe; }");
         },
         kProbeStatus, {"Info.plist gives the key 'MonoBundleExecutable' more than once; its last value is used\n"}, true},
        {"Info.plist names a key twice, binary, once in ASCII and once in UTF-16",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // Keys 1 and 3 hold the same text, once as ASCII and once as UTF-16, with values 2
             // and 4. The last value names the probe, so it runs.
             write_file(b.contents() / "Info.plist",
                        binary_plist({binary_dict({1, 3}, {2, 4}), binary_ascii("MonoBundleExecutable"), binary_ascii("Gone.exe"),
                                      binary_utf16("MonoBundleExecutable"), binary_ascii("StartupProbe.exe")}));
         },
         kProbeStatus, {"Info.plist gives the key 'MonoBundleExecutable' more than once; its last value is used\n"}, true},
        {"Info.plist whose keys are each given once",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // A value equal to a key's name is not a second key, so no duplicate warning may
             // appear.
             write_file(b.contents() / "Info.plist", plist_with_keys("<key>CFBundleName</key><string>MonoBundleExecutable</string>"));
         },
         kProbeStatus, {}, true,
         [](const BundleCopy&, const ProcessRun& run) { EXPECT_EQ(run.err.find("more than once"), std::string::npos) << run.err; }},
    });
}

// The bundle's directories and its entry assembly.
TEST(BadInput, BundleLayout) {
    // The bundle's directories and entry assembly. Only an entry that lies within MonoBundle and
    // is reachable there lets the probe run.
    run_cases({
        {"no MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove_all(b.managed()); },
         1, {"has no managed-code directory"}, false},
        {"MonoBundle is a file",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             fs::remove_all(b.managed());
             // A plain file takes MonoBundle's place and is refused just like a missing directory.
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
             // An absolute path, even to the real probe, is refused: only a plain file name is
             // taken.
             set_entry(b, "<string>" + (b.managed() / "StartupProbe.exe").string() + "</string>");
         },
         1, {"is not a plain file name"}, false},
        {"entry is empty",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<string></string>"); },
         1, {"is not a plain file name"}, false},
        {"entry is a symlink leaving MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // The link resolves outside MonoBundle and is refused. The missing-entry message
             // follows, so the alert still names the entry.
             fs::copy_file(b.managed() / "StartupProbe.exe", b.root() / "Outside.exe");
             fs::create_symlink(b.root() / "Outside.exe", b.managed() / "Escape.exe");
             set_entry(b, "<string>Escape.exe</string>");
         },
         1, {"leads outside the managed-code directory", "Could not find the executable 'Escape.exe'"}, false},
        {"entry is a symlink staying in MonoBundle",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // A relative link that stays in MonoBundle is followed, and the probe runs.
             fs::create_symlink("StartupProbe.exe", b.managed() / "Alias.exe");
             set_entry(b, "<string>Alias.exe</string>");
         },
         kProbeStatus, {}, true},
        {"entry is a directory",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // A directory with an assembly's name is not a file, so it counts as missing.
             fs::create_directory(b.managed() / "Folder.exe");
             set_entry(b, "<string>Folder.exe</string>");
         },
         1, {"Could not find the executable 'Folder.exe'"}, false},
        // The common release layout: MonoBundle -> current/MonoBundle, current -> releases/v1.
        {"MonoBundle reached through a directory link",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // MonoBundle becomes an absolute link to current/MonoBundle, and current is a
             // relative link to releases/v1, so reaching MonoBundle takes two links.
             fs::create_directories(b.root() / "releases" / "v1");
             fs::rename(b.managed(), b.root() / "releases" / "v1" / "MonoBundle");
             fs::create_directory_symlink("releases/v1", b.root() / "current");
             fs::create_directory_symlink(b.root() / "current" / "MonoBundle", b.managed());
         },
         kProbeStatus, {}, true},
        {"MonoBundle cannot be searched",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             // The root is made searchable by everyone so the unprivileged user can reach the
             // bundle. MonoBundle loses its search bit and can be listed but not entered.
             fs::permissions(b.root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
             fs::permissions(b.managed(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             // Permission bits do not limit root, so a root test runs the launcher as uid 65534
             // instead.
             if (geteuid() == 0) o.user = 65534;  // root searches any directory
         },
         1, {"cannot enter the managed-code directory '", "/MonoBundle': Permission denied"}, false,
         [](const BundleCopy& b, const ProcessRun& run) {
             EXPECT_EQ(run.err.find("Could not find"), std::string::npos) << run.err;
             // Gives MonoBundle its owner's permissions back after the run, since the case took
             // away its search bit.
             fs::permissions(b.managed(), fs::perms::owner_all);
         }},
        {"entry is a link into a directory that cannot be searched",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             // The entry is moved into Private, which only its owner may enter, and is reached
             // through a link from MonoBundle. As uid 65534 the lookup fails with a permission
             // error, not as a missing file.
             fs::permissions(b.root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
             fs::create_directory(b.contents() / "Private");
             fs::rename(b.managed() / "StartupProbe.exe", b.contents() / "Private" / "StartupProbe.exe");
             fs::permissions(b.contents() / "Private", fs::perms::owner_all);
             fs::create_symlink("../Private/StartupProbe.exe", b.managed() / "StartupProbe.exe");
             if (geteuid() == 0) o.user = 65534;
         },
         1, {"cannot look for the entry assembly '", "/MonoBundle/StartupProbe.exe': Permission denied"}, false,
         [](const BundleCopy&, const ProcessRun& run) {
             EXPECT_EQ(run.err.find("Could not find"), std::string::npos) << run.err;
         }},
        {"executable outside a bundle",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) {
             // The executable is copied to the copy's root, outside any Contents/MacOS layout.
             program = b.root() / "Kestavo";
             fs::copy_file(b.executable(), program);
         },
         1, {"is not inside an application bundle"}, false},
    });
}

// Where the bundle lies: odd characters and lengths near the system's limit, beside mono.
TEST(BadInput, BundlePaths) {
    // Bundle paths. Contents plus "/MonoBundle/System.Configuration.dll" (36 bytes) reaches 4095
    // at 4059 and 4096 at 4060. At 4072 it is 4108, and the 28-byte "/MonoBundle/StartupProbe.exe"
    // passes the limit too. At 4081 the executable's "/MacOS/Kestavo" (14 bytes) gives exactly
    // 4095.
    run_cases({
        {"a bundle under a directory that is not UTF-8, PWD unset",
         [](BundleCopy& b, ProcessOptions& o, fs::path& program) {
             // The directory name holds byte 0xE9, which is not UTF-8. PWD is removed, and the
             // entry is removed as well, so the probe cannot start.
             move_bundle_under(b, "caf\xe9", program);
             o.environment["PWD"] = std::nullopt;
             fs::remove(b.root() / "caf\xe9" / "Probe.app" / "Contents" / "MonoBundle" / "StartupProbe.exe");
         },
         1, {"/caf\\xe9/Probe.app/Contents' is not UTF-8 text; the runtime cannot load from it"}, false},
        // The runtime's assemblies path is a list separated by ':'; the directory must stay whole.
        {"a bundle under a directory named with ':'",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) { move_bundle_under(b, "a:b", program); },
         kProbeStatus, {}, true, nullptr, true},
        {"a bundle named with ':'",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) {
             // The ':' is in the bundle's own name, so the managed-code directory holds one too.
             fs::rename(b.app(), b.root() / "Kest:avo.app");
             program = b.root() / "Kest:avo.app" / "Contents" / "MacOS" / "Kestavo";
         },
         kProbeStatus, {}, true, nullptr, true},
        {"a bundle under a directory named 'x:', relaunched",
         [](BundleCopy& b, ProcessOptions& o, fs::path& program) {
             // KESTAVO_LAUNCHER_RELAUNCHED is set for this run, and the bundle lies under a
             // directory whose name ends in ':'.
             move_bundle_under(b, "x:", program);
             o.environment["KESTAVO_LAUNCHER_RELAUNCHED"] = "1";
         },
         kProbeStatus, {}, true, nullptr, true},
        // `mono` runs this entry by its relative path, on the system's class library; the bundle's
        // own files can be named only by paths past the limit.
        {"a bundle path longer than PATH_MAX", nest_beyond_path_max,
         1, {"the bundle's path is too long: the executable's own path is past the system's limit of 4095 bytes for a path"},
         false},
        // Paths near the system's limit (4095 bytes): every file of MonoBundle must be reachable.
        {"Contents at 4059 bytes: System.Configuration.dll, the longest name, at the limit",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) { place_contents_at(b, 4059, program); },
         kProbeStatus, {}, true, nullptr, true},
        // `mono` runs this one on the system's class library; the bundle's own could not be loaded.
        {"Contents at 4060 bytes: System.Configuration.dll past the limit",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) { place_contents_at(b, 4060, program); },
         1, {"the bundle's path is too long: '", "/MonoBundle/System.Configuration.dll' has 4096 bytes, past the system's limit of 4095 for a path"},
         false},
        {"Contents at 4072 bytes: the entry assembly past the limit too",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) { place_contents_at(b, 4072, program); },
         1, {"the bundle's path is too long: '", "/MonoBundle/System.Configuration.dll' has 4108 bytes"}, false, nullptr, true},
        {"Contents at 4081 bytes: the executable's path at the limit",
         [](BundleCopy& b, ProcessOptions&, fs::path& program) { place_contents_at(b, 4081, program); },
         1, {"the bundle's path is too long: '", "/MonoBundle/System.Configuration.dll' has 4117 bytes"}, false, nullptr, true},
    });
}

// The runtime's configuration files in MonoBundle.
TEST(BadInput, ConfigurationFiles) {
    run_cases({
        {"machine.config is not UTF-8",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // Bytes 0xFF and 0xFE never appear in well-formed UTF-8, so the bundle's file is
             // replaced by the system's file named in the message.
             write_file(b.managed() / "machine.config", "<configuration>\xff\xfe</configuration>");
         },
         kProbeStatus,
         {"machine.config' is not UTF-8 text; using the system Mono's '/etc/mono/4.5/machine.config' instead"}, true,
         [](const BundleCopy&, const ProcessRun& run) { EXPECT_EQ(parse_probe_report(run.out).configuration, "read"); }},
        {"config is not UTF-8",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "config", "\xc0\xaf"); },
         kProbeStatus, {"/config' is not UTF-8 text; using the system Mono's '/etc/mono/config' instead"}, true,
         [](const BundleCopy&, const ProcessRun& run) {
             // The probe must read a configuration and find the runtime's native helpers, which
             // shows the system file really took the bundle's place.
             ProbeReport report = parse_probe_report(run.out);
             EXPECT_EQ(report.configuration, "read");
             EXPECT_NE(report.open_files, "") << "the runtime's native helpers were not found";
         }},
        // An empty configuration file would leave the runtime without its settings.
        {"config is empty",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "config", ""); },
         kProbeStatus, {"/config' is empty; using the system Mono's '/etc/mono/config' instead\n"}, true,
         [](const BundleCopy&, const ProcessRun& run) {
             // Open files reported by the probe show the helpers that the configuration names were
             // found.
             EXPECT_NE(parse_probe_report(run.out).open_files, "") << "the runtime's native helpers were not found";
         }},
        {"machine.config holds a single newline",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "machine.config", "\n"); },
         kProbeStatus, {"/machine.config' is empty; using the system Mono's '/etc/mono/4.5/machine.config' instead\n"}, true,
         [](const BundleCopy&, const ProcessRun& run) { EXPECT_EQ(parse_probe_report(run.out).configuration, "read"); }},
        {"machine.config is a link to a missing file",
         [](BundleCopy& b, ProcessOptions&, fs::path&) {
             // A dangling relative link counts as an unusable file, so the system file is used
             // instead.
             fs::remove(b.managed() / "machine.config");
             fs::create_symlink("../Shared/machine.config", b.managed() / "machine.config");
         },
         kProbeStatus, {"/machine.config' is a link to '../Shared/machine.config', which does not exist; using the system Mono's"}, true,
         [](const BundleCopy&, const ProcessRun& run) { EXPECT_EQ(parse_probe_report(run.out).configuration, "read"); }},
    });
}

// The runtime's own failures before the entry point: its status and its words, and the launcher's
// line on standard error (and in the system log).
TEST(BadInput, RuntimeFailuresBeforeTheEntryPoint) {
    // The runtime's own failures. Its status (1 or 2) is kept, and the launcher adds its own line
    // to standard error.
    run_cases({
        {"entry assembly without an entry point (a library)",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { set_entry(b, "<string>System.Xml.dll</string>"); },
         1, {"Kestavo: the entry assembly '", "/MonoBundle/System.Xml.dll' has no entry point\n"}, false,
         [](const BundleCopy& b, const ProcessRun& run) {
             // The runtime writes its own message to standard output, naming the assembly by its
             // full path in MonoBundle.
             const std::string runtime_says = "Assembly '" + (b.managed() / "System.Xml.dll").string() +
                                              "' doesn't have an entry point.";
             EXPECT_NE(run.out.find(runtime_says), std::string::npos) << run.out;
             // mono on the same library must end with the same status.
             expect_mono_status(b.managed() / "System.Xml.dll", run);
         }},
        {"entry assembly is not an assembly",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "StartupProbe.exe", "MZ, and no more"); },
         2, {"Cannot open assembly '", "/StartupProbe.exe': File does not contain a valid CIL image.",
             "Kestavo: the runtime cannot open the entry assembly '", "/MonoBundle/StartupProbe.exe'\n"}, false,
         [](const BundleCopy& b, const ProcessRun& run) { expect_mono_status(b.managed() / "StartupProbe.exe", run); }},
        {"mscorlib.dll missing",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { fs::remove(b.managed() / "mscorlib.dll"); },
         1, {"Kestavo: the runtime cannot start: '", "/MonoBundle/mscorlib.dll' is missing\n"}, false,
         [](const BundleCopy&, const ProcessRun& run) {
             // The runtime's words come on standard output, and the launcher's explanation comes
             // on standard error.
             EXPECT_NE(run.out.find("The assembly mscorlib.dll was not found or could not be loaded."), std::string::npos);
         }},
        {"mscorlib.dll is not an assembly",
         [](BundleCopy& b, ProcessOptions&, fs::path&) { write_file(b.managed() / "mscorlib.dll", "MZ, and no more"); },
         1, {"Kestavo: the runtime cannot start: it cannot load its class library from '", "/MonoBundle/mscorlib.dll'\n"},
         false},
        {"MONO_ENV_OPTIONS with an option the runtime does not know",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "--debug --no-such-option"; },
         1, {"Unknown command line option: '--no-such-option'",
             "Kestavo: the runtime refused its options from MONO_ENV_OPTIONS ('--debug --no-such-option')\n"},
         false, nullptr, true},
    });
}

// Runtime options from the environment, and arguments and variables that are not UTF-8.
TEST(BadInput, EnvironmentAndArguments) {
    // Runtime options from the environment, and bytes that are not UTF-8 in arguments and
    // variables. Only an unreadable MONO_ENV_OPTIONS stops the launch.
    run_cases({
        {"MONO_ENV_OPTIONS with an open quote",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "--debug=casts '--verbose"; },
         1, {"MONO_ENV_OPTIONS cannot be read: Unmatched quotes in value: [--debug=casts '--verbose]"}, false},
        // As `mono` takes them: a trailing backslash is dropped, an empty token is no token.
        {"MONO_ENV_OPTIONS ending in a backslash",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "--verbose\\"; },
         kProbeStatus, {}, true},
        {"MONO_ENV_OPTIONS holding an empty token",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["MONO_ENV_OPTIONS"] = "'' --debug=casts \"\""; },
         kProbeStatus, {}, true},
        {"an argument that is not UTF-8",
         [](BundleCopy&, ProcessOptions& o, fs::path&) {
             // The Latin-1 argument is given together with an encoding list that names ISO-8859-1,
             // and the probe runs.
             o.environment["MONO_EXTERNAL_ENCODINGS"] = "UTF-8:ISO-8859-1";
             o.extra_arguments = {"caf\xe9"};
         },
         kProbeStatus, {}, true},
        {"an environment variable that is not UTF-8",
         [](BundleCopy&, ProcessOptions& o, fs::path&) { o.environment["SOME_VAR"] = "caf\xe9"; },
         kProbeStatus, {"StartupProbe: cannot list the environment"}, true},
    });
}

// The log directory, its files, and closed standard descriptors.
TEST(BadInput, LogDirectoryAndDescriptors) {
    // Log directory and descriptors. Cases where the streams go to files expect the probe's report
    // only in stdout.log, never on the run's own output.
    run_cases({
        {"log directory under a file",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             // A plain file stands where a parent directory would be, so the log directory cannot
             // be made under it.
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
        // Standard descriptors closed: each stream still reaches its own log file.
        {"stdout closed, with a log directory",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             // Standard output is closed, but both streams are still expected in their own files.
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "logs").string();
             o.closed_descriptors = {1};
         },
         kProbeStatus, {}, false, [](const BundleCopy& b, const ProcessRun& run) { expect_streams_in(b.root() / "logs", run); }},
        {"stdin, stdout and stderr closed, with a log directory",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "logs").string();
             // All three standard descriptors are closed before the start.
             o.closed_descriptors = {0, 1, 2};
         },
         kProbeStatus, {}, false, [](const BundleCopy& b, const ProcessRun& run) { expect_streams_in(b.root() / "logs", run); }},
        {"relative log directory",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = "logs";
             o.working_directory = b.root().string();
         },
         kProbeStatus, {}, false,
         [](const BundleCopy& b, const ProcessRun& run) {
             expect_streams_in(b.root() / "logs", run);
             EXPECT_FALSE(fs::exists(b.contents() / "Resources" / "logs")) << "logs made among the resources";
         }},
        {"stdout.log is a FIFO without a reader",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             fs::create_directory(b.root() / "logs");
             // No process opens the FIFO for reading. The expected error is the one open gives for
             // writing to a readerless FIFO without blocking, so the run does not hang.
             ASSERT_EQ(mkfifo((b.root() / "logs" / "stdout.log").c_str(), 0644), 0);
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "logs").string();
         },
         1, {"cannot open the log file '", "stdout.log': No such device or address"}, false},
        {"stderr.log is a FIFO with a reader",
         [](BundleCopy& b, ProcessOptions& o, fs::path&) {
             fs::create_directory(b.root() / "logs");
             const fs::path fifo = b.root() / "logs" / "stderr.log";
             ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
             // Held open for reading by the test process, so that only the check can refuse it.
             static int reader = -1;
             if (reader >= 0) close(reader);
             // O_NONBLOCK lets the open for reading return without a writer, and O_CLOEXEC keeps
             // it out of the launched process. With a reader present, opening succeeds, and only
             // the regular-file check refuses.
             reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             o.environment["KESTAVO_LAUNCHER_LOG_DIR"] = (b.root() / "logs").string();
         },
         1, {"stderr.log': it is not a regular file"}, false},
    });
}

// With no display (or one that cannot be reached) the alert cannot be shown: the text is logged
// and the launch ends with status 1 instead of waiting for a button no one can press.
TEST(MissingEntry, LogsTheExactTextAndExitsWithOne) {
    // DISPLAY is unset, names a display that cannot be reached, or is empty; each way the alert
    // cannot be shown.
    const std::optional<std::string> displays[] = {std::nullopt, std::string(":987"), std::string("")};
    for (const std::optional<std::string>& display : displays) {
        SCOPED_TRACE(display.value_or("DISPLAY unset"));
        BundleCopy copy(probe_app());
        // Removing the entry forces the missing-entry alert.
        fs::remove(copy.managed() / "StartupProbe.exe");
        ProcessOptions options;
        // std::nullopt removes the variable; the strings set it as given.
        options.environment["DISPLAY"] = display;
        ProcessRun run = run_process(copy.executable().string(), {}, options);
        EXPECT_TRUE(run.exited) << "timed out: " << run.timed_out;
        EXPECT_EQ(run.exit_status, 1);
        // The escaped line with its full path must appear whole, so the logged text matches the
        // alert's text.
        EXPECT_NE(run.err.find(missing_entry_line("StartupProbe.exe", copy.managed())), std::string::npos) << run.err;
        EXPECT_FALSE(parse_probe_report(run.out).ran);
    }
}

}  // namespace
