// The Info.plist keys the launcher reads.
#pragma once

#include <optional>
#include <string>

namespace launcher {

struct InfoPlist {
    std::optional<std::string> bundle_executable;  // "MonoBundleExecutable"
    std::optional<std::string> bundle_name;        // "CFBundleName"
    std::optional<std::string> bundle_identifier;  // "CFBundleIdentifier"
};

struct InfoPlistRead {
    std::optional<InfoPlist> info;  // empty when the file exists but cannot be used
    bool file_missing = false;      // no file: every key counts as missing
    std::string error;
};

// A key whose value is not a string is an error, so that a typo cannot silently pick another assembly.
InfoPlistRead read_info_plist(const std::string& path);

}  // namespace launcher
