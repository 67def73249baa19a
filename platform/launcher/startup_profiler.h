// Feeds the start-up trace from the runtime: when it is initialised, and the time it spends
// loading assemblies and compiling methods. Does nothing unless the trace is on.
#pragma once

namespace launcher {

// Call before the runtime starts.
void install_startup_profiler();

}  // namespace launcher
