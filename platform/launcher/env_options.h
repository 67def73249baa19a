// Splits the runtime options given through the environment into separate arguments.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct EnvOptions {
    std::vector<std::string> tokens;
    std::string error;  // empty when the text was well formed
};

// Whitespace separates tokens; runs of it and leading or trailing whitespace are ignored.
// Single quotes keep everything up to the closing quote; double quotes keep everything but
// a backslash escapes '"' and '\\' inside them; outside quotes a backslash escapes the next
// character. An unterminated quote or a trailing backslash is an error.
EnvOptions split_env_options(const std::string& text);

}  // namespace launcher
