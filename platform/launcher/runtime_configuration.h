// The runtime's directories and its two configuration files from the managed-code directory.
#pragma once

#include <string>

namespace launcher {

// Each configuration file is used only when it reads as UTF-8 text; a file that exists but
// cannot be used is reported through the launcher's log and skipped.
void configure_runtime(const std::string& managed_dir);

}  // namespace launcher
