// The runtime's directories and its two configuration files from the managed-code directory.
#pragma once

#include <string>

namespace launcher {

// Each configuration file is used only when it reads as UTF-8 text holding more than white space; one that exists but cannot be
// used is reported through the launcher's log, and the system Mono's file it was copied from
// stands in for it.
void configure_runtime(const std::string& managed_dir);

}  // namespace launcher
