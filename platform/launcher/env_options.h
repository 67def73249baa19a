// Splits the runtime options given through the environment into separate arguments.
#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace launcher {

// Exactly as the runtime's driver splits MONO_ENV_OPTIONS: space, tab and newline separate
// tokens; a backslash takes the next character as it is (a trailing one is dropped); ' and "
// quote until the same quote; empty tokens are dropped. Unmatched quotes are an error.
Result<std::vector<std::string>> split_env_options(const std::string& text);

}  // namespace launcher
