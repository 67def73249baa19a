#include "runtime_environment.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#import <Foundation/Foundation.h>
#include "assemblies_directory.h"
#include "bundle_identifier.h"
#include "launcher_log.h"

namespace launcher {

std::optional<std::string> registry_path(const std::optional<std::string>& bundle_identifier) {
    if (!bundle_identifier) return std::nullopt;
    if (const std::string problem = path_component_problem(*bundle_identifier); !problem.empty()) {
        log_message("CFBundleIdentifier '" + *bundle_identifier + "' " + problem + "; MONO_REGISTRY_PATH is not set");
        return std::nullopt;
    }
    NSArray* directories = NSSearchPathForDirectoriesInDomains(NSApplicationSupportDirectory, NSSystemDomainMask, YES);
    if ([directories count] == 0) return std::nullopt;
    return std::string([[directories objectAtIndex:0] UTF8String]) + "/" + *bundle_identifier;
}

Result<void> prepare_runtime_environment(const RuntimeEnvironmentInputs& inputs) {
    setenv("MONO_DISABLE_SHARED_AREA", "", 1);
    unsetenv("MONO_PATH");
    if (Result<void> set = set_assemblies_directory(inputs.managed_dir); !set) return set;
    if (chdir(inputs.resources_dir.c_str()) != 0)
        return failure("cannot enter the resources directory '" + inputs.resources_dir + "': " + strerror(errno));
    if (std::optional<std::string> registry = registry_path(inputs.bundle_identifier)) {
        setenv("MONO_REGISTRY_PATH", registry->c_str(), 1);
    }
    // Mono would otherwise start a native debugger to print a crash's backtrace.
    if (inputs.disable_debugger_attach) setenv("MONO_DEBUG", "no-gdb-backtrace", 0);
    setenv("MONO_CFG_DIR", inputs.managed_dir.c_str(), 0);
    // Signal-based thread suspension, the runtime's classic mode: every message into managed code
    // makes several runtime calls, and under cooperative or hybrid suspension each of them also
    // switches the thread's collector state.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
    return {};
}

}  // namespace launcher
