// The Info.plist keys the launcher reads.
#pragma once

#include <optional>
#include <string>

#include "result.h"

namespace launcher {

struct InfoPlist {
    std::optional<std::string> bundle_executable;  // "MonoBundleExecutable"
    std::optional<std::string> bundle_name;        // "CFBundleName"
    std::optional<std::string> bundle_identifier;  // "CFBundleIdentifier"
    bool file_missing = false;                     // no file: every key counts as missing
};

// A key whose value is not a string is an error, so that a typo cannot silently pick another
// assembly; so is a file that exists but cannot be used.
Result<InfoPlist> read_info_plist(const std::string& path);

}  // namespace launcher
