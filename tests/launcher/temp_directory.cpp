/*
 * Makes a unique directory under the system temporary directory from a mkdtemp pattern, keeps its
 * canonical path, and removes the whole tree on destruction, ignoring errors.
 */
#include "temp_directory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestavo-launcher-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = std::filesystem::canonical(pattern);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
