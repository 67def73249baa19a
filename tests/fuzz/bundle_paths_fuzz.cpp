// The executable's path and the entry assembly's name from Info.plist: before the first newline,
// a path taken as the executable's real path; after it, a name looked up in a managed-code
// directory that holds one assembly, App.exe. A name must never lead outside that directory.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bundle_layout.h"
#include "entry_assembly.h"
#include "fuzz_target.h"

namespace {

// A scratch directory holding one file, App.exe, that starts with "MZ". It is static in the fuzz
// entry, so it is made once and removed at exit.
class ManagedDirectory {
public:
    ManagedDirectory() {
        char pattern[] = "/tmp/kestavo-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern) != nullptr, "a scratch directory can be made");
        char resolved[PATH_MAX];
        FUZZ_CHECK(realpath(pattern, resolved) != nullptr, "the scratch directory has a real path");
        path_ = resolved;  // the lookup expects a directory without symlinks
        FILE* assembly = fopen((path_ + "/App.exe").c_str(), "w");
        FUZZ_CHECK(assembly != nullptr, "the scratch assembly can be written");
        fputs("MZ", assembly);
        fclose(assembly);
    }
    ~ManagedDirectory() {
        unlink((path_ + "/App.exe").c_str());
        rmdir(path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The names the lookup must try; for example, "", "..", "a/b" and any name with a NUL are not
// plain.
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// An accepted path must be absolute, and every derived path must hang off Contents. For example,
// "/A.app/Contents/MacOS/run" must give contents "/A.app/Contents".
void check_layout(const std::string& executable) {
    const launcher::Result<launcher::BundleLayout> lookup = launcher::bundle_layout_for_executable(executable);
    if (!lookup) {
        FUZZ_CHECK(!lookup.error().empty(), "a refused path says why");
        return;
    }
    const launcher::BundleLayout& layout = *lookup;
    FUZZ_CHECK(executable[0] == '/', "only absolute paths are accepted");
    FUZZ_CHECK(layout.contents + "/MacOS/" + launcher::base_name(executable) == executable,
               "the executable sits in Contents/MacOS");
    FUZZ_CHECK(layout.info_plist == layout.contents + "/Info.plist", "Info.plist is in Contents");
    FUZZ_CHECK(layout.managed == layout.contents + "/MonoBundle", "MonoBundle is in Contents");
    FUZZ_CHECK(layout.resources == layout.contents + "/Resources", "Resources is in Contents");
}

void check_entry(const std::string& managed, const std::string& name) {
    const launcher::Result<std::string, launcher::EntryError> entry = launcher::find_entry_assembly(managed, name);
    // The shown path is the joined directory and name, whether or not the lookup found the
    // assembly.
    FUZZ_CHECK((entry ? *entry : entry.error().path) == managed + "/" + name,
               "the path shown is the directory and the name");
    const bool invalid_name = !entry && entry.error().problem == launcher::EntryProblem::invalid_name;
    if (!plain_name(name)) {
        FUZZ_CHECK(invalid_name, "a name that is no plain file name is refused");
        return;
    }
    FUZZ_CHECK(!invalid_name, "a plain file name is looked up");
    // The directory holds only App.exe, so every other plain name must come back as not found.
    FUZZ_CHECK(static_cast<bool>(entry) == (name == "App.exe"), "only the one assembly in the directory is found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept across all of them.
    static const ManagedDirectory managed;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    // With no newline, substr(0, npos) takes the whole input, so every input checks the layout;
    // the entry lookup runs only after a newline.
    check_layout(input.substr(0, newline));
    if (newline != std::string::npos) check_entry(managed.path(), input.substr(newline + 1));
    return 0;
}
