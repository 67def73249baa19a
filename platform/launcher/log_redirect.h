// Sends standard output and standard error to files in a log directory.
#pragma once

#include <string>

namespace launcher {

// Creates `directory` (and its parents) and appends standard output to "stdout.log" and standard
// error to "stderr.log" in it. False with `error` set, and both streams untouched, on failure.
bool redirect_output_to(const std::string& directory, std::string& error);

}  // namespace launcher
