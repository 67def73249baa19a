// The Info.plist keys the launcher reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "result.h"

namespace launcher {

struct InfoPlist {
    std::optional<std::string> bundle_executable;  // "MonoBundleExecutable"
    std::optional<std::string> bundle_name;        // "CFBundleName"
    std::optional<std::string> bundle_identifier;  // "CFBundleIdentifier"; may hold any character
    bool file_missing = false;                     // no file: every key counts as missing
    std::vector<std::string> warnings;             // what was read otherwise than it stands
};

// Only a value that chooses a file refuses the launch: a "MonoBundleExecutable" that is not a
// string (a typo must not silently pick another assembly) or holds a NUL; so does a file that
// exists but cannot be used. A "CFBundleName" that cannot be shown as it is is shown with U+FFFD
// for each NUL, or replaced by the program's name; a "CFBundleIdentifier" that is not text is
// left out. Each such case adds a warning.
Result<InfoPlist> read_info_plist(const std::string& path);

}  // namespace launcher
