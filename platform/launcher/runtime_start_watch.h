// The runtime reports its own failures before the entry point in its own words (some on standard
// output, some ending the process itself). The launcher follows how far the runtime got, through
// the runtime's profiler events, and says such a failure as its own too, with the status the
// runtime chose. What the runtime does is unchanged.
#pragma once

#include <string>

namespace launcher {

struct RuntimeStart {
    std::string managed_dir;
    std::string entry_path;
    std::string env_options;  // MONO_ENV_OPTIONS as given, for the message when the runtime refuses it
};

// Call once, just before the runtime's driver starts.
void watch_runtime_start(const RuntimeStart& start);

// Call with the driver's result; says nothing when it is 0 or the entry point was reached. The same
// report is made when the runtime ends the process before then.
void report_runtime_start_failure(int status);

}  // namespace launcher
