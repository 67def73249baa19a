// The environment the runtime starts in: variables, assemblies path and working directory.
#pragma once

#include <optional>
#include <string>

#include "result.h"

namespace launcher {

struct RuntimeEnvironmentInputs {
    std::string managed_dir;   // symlinks resolved
    std::string resources_dir;
    std::optional<std::string> bundle_identifier;
    bool disable_debugger_attach;  // the bridge's disable_lldb_attach
};

// Prepares everything in its fixed order; fails when the managed-code directory or the working
// directory cannot be entered (the assemblies or the application's resources would not be found).
Result<void> prepare_runtime_environment(const RuntimeEnvironmentInputs& inputs);

// "MONO_REGISTRY_PATH": the system domain's first application-support directory + "/" + identifier.
// None, with a warning, for an identifier that is not one path component: it could name a directory elsewhere.
std::optional<std::string> registry_path(const std::optional<std::string>& bundle_identifier);

}  // namespace launcher
