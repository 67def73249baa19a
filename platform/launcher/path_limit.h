// The system takes a path of at most PATH_MAX - 1 bytes, and the runtime opens the managed-code
// directory's files by their full paths: a bundle placed too deep cannot have them loaded.
#pragma once

#include <limits.h>

#include <cstddef>
#include <string>

#include "result.h"

namespace launcher {

constexpr size_t kLongestPath = PATH_MAX - 1;

// An error naming the longest full path of a file in `directory` when it is longer than
// `longest`; also when the directory's own path is. A directory that cannot be listed passes:
// the steps that read it say why.
Result<void> check_full_paths_fit(const std::string& directory, size_t longest = kLongestPath);

}  // namespace launcher
