// The runtime and the toolkit open many files; a low soft limit makes them fail late and obscurely.
#pragma once

#include <sys/resource.h>

namespace launcher {

constexpr rlim_t kMinimumOpenFiles = 1024;

// The soft limit to set, or `soft` itself when no change is needed.
rlim_t raised_open_files_limit(rlim_t soft, rlim_t hard);

// Applies raised_open_files_limit to the process; returns false (errno set) when that fails.
bool raise_open_files_limit();

}  // namespace launcher
