// Sends standard output and standard error to files in a log directory.
#pragma once

#include <string>

#include "result.h"

namespace launcher {

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file the process
// opens later (the system log's socket, a log file) takes a standard descriptor's number.
void reserve_standard_descriptors();

// The log directory named by the setting: a relative one is taken from the directory the process
// started in, not from wherever the launcher has moved since.
std::string log_directory_path(const std::string& setting, const std::string& start_directory);

// Creates `directory` (absolute; and its parents) and appends standard output to "stdout.log" and
// standard error to "stderr.log" in it, whichever standard descriptors were open. Either file must
// be a regular file. On failure both streams are untouched.
Result<void> redirect_output_to(const std::string& directory);

}  // namespace launcher
