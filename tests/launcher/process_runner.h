// Starts a program with a controlled environment and collects what it writes and how it ends.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProcessRun {
    int exit_status = -1;   // valid when `exited`
    bool exited = false;    // false: killed by a signal or by the time limit
    bool timed_out = false;
    std::string out;
    std::string err;
};

struct ProcessOptions {
    // Set (value) or removed (nullopt) on top of this process's environment, from which every
    // MONO_*, KESTAVO_LAUNCHER_* and DISPLAY variable is removed first.
    std::map<std::string, std::optional<std::string>> environment;
    std::optional<struct rlimit> open_files;
    std::string working_directory;  // empty: this process's
    std::vector<int> closed_descriptors;  // of 0, 1 and 2: closed in the child instead
    std::optional<uid_t> user;
    // A limit on the size of any file the child writes; writes past it fail (SIGXFSZ is ignored).
    std::optional<rlim_t> file_size_limit;
    std::vector<std::string> extra_arguments;  // for callers that build the arguments from options            // the child runs as this user (and its group of the same number)
    int time_limit_seconds = 90;
};

ProcessRun run_process(const std::string& program, const std::vector<std::string>& arguments,
                       const ProcessOptions& options = {});
