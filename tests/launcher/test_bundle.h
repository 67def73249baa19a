// Running the test bundles, and private copies of them that a test may break.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "probe_report.h"
#include "process_runner.h"
#include "temp_directory.h"

namespace fs = std::filesystem;

// The executable inside an application bundle.
fs::path bundle_executable(const fs::path& app, const std::string& name = "Kestavo");

// A copy of a built bundle in a temporary directory, with room for other files beside it.
class BundleCopy {
public:
    explicit BundleCopy(const fs::path& built_app);

    const fs::path& root() const { return dir_.path(); }
    const fs::path& app() const { return app_; }
    fs::path executable() const { return bundle_executable(app_); }
    fs::path contents() const { return app_ / "Contents"; }
    fs::path managed() const { return contents() / "MonoBundle"; }

private:
    TempDirectory dir_;
    fs::path app_;
};

// Replaces a file's contents, never writing through to a file it might share storage with.
void write_file(const fs::path& path, const std::string& bytes);

// An XML property list document around `body`.
std::string plist_document(const std::string& body);

// An Info.plist naming the bundle "Probe"; `entry_value` is the XML element of "MonoBundleExecutable".
std::string info_plist_with_entry(const std::string& entry_value);

// The system domain's first application-support directory, as the toolkit reports it.
std::string system_application_support_directory();
