// What StartupProbe.exe reported about the way it was started.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProbeReport {
    bool ran = false;  // at least one report line was found
    std::vector<std::string> arguments;
    std::string working_directory;
    std::map<std::string, std::string> environment;
    std::string runtime_version;
    std::string image_runtime_version;
    std::string cast_message;
    std::string open_files;
    std::string foundation_threads;
    std::string configuration;
    std::string corlib;

    std::optional<std::string> variable(const std::string& name) const;
};

// Reads the probe's lines; other lines (the runtime's or the launcher's) are skipped.
ProbeReport parse_probe_report(const std::string& output);
