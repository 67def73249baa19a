// The environment variables that belong to the launcher itself.
#pragma once

namespace launcher {

// Set by a launcher that restarts the process: the environment is prepared already.
constexpr const char* kRelaunchMarkerVariable = "KESTAVO_LAUNCHER_RELAUNCHED";
// Names a directory that receives "stdout.log" and "stderr.log".
constexpr const char* kLogDirectoryVariable = "KESTAVO_LAUNCHER_LOG_DIR";

}  // namespace launcher
