// Where the parts of the application bundle are, found from the executable's own path.
#pragma once

#include <string>

#include "result.h"

namespace launcher {

struct BundleLayout {
    std::string contents;   // <app>/Contents
    std::string info_plist; // <app>/Contents/Info.plist
    std::string managed;    // <app>/Contents/MonoBundle
    std::string resources;  // <app>/Contents/Resources
};

// The executable must live at Contents/MacOS/<name>; its real path (absolute, symlinks resolved) decides.
Result<BundleLayout> bundle_layout_for_executable(const std::string& executable_real_path);

// The real path of the running executable.
Result<std::string> running_executable_path();

std::string base_name(const std::string& path);

}  // namespace launcher
