// Where the parts of the application bundle are, found from the executable's own path.
#pragma once

#include <optional>
#include <string>

namespace launcher {

struct BundleLayout {
    std::string contents;   // <app>/Contents
    std::string info_plist; // <app>/Contents/Info.plist
    std::string managed;    // <app>/Contents/MonoBundle
    std::string resources;  // <app>/Contents/Resources
};

struct BundleLookup {
    std::optional<BundleLayout> layout;
    std::string error;
};

// The executable must live at Contents/MacOS/<name>; its real path (absolute, symlinks resolved) decides.
BundleLookup bundle_layout_for_executable(const std::string& executable_real_path);

// The real path of the running executable; empty, with `error` saying why, when it cannot be read.
std::string running_executable_path(std::string& error);

std::string base_name(const std::string& path);

}  // namespace launcher
