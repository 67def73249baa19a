// A fresh directory under the system's temporary directory, removed with everything in it.
#pragma once

#include <filesystem>

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Canonical, so that it compares equal to paths the launcher resolves.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
