// Splits the runtime options given through the environment into separate arguments.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct EnvOptions {
    std::vector<std::string> tokens;
    std::string error;  // empty when the text was well formed
};

// Exactly as the runtime's driver splits MONO_ENV_OPTIONS: space, tab and newline separate
// tokens; a backslash takes the next character as it is (a trailing one is dropped); ' and "
// quote until the same quote; empty tokens are dropped. Unmatched quotes are an error.
EnvOptions split_env_options(const std::string& text);

}  // namespace launcher
