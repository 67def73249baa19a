// The process entry: prepares the bundle's runtime and hands the entry assembly to Mono.
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#import <Foundation/Foundation.h>
#include <mono/jit/jit.h>
#include <mono/utils/mono-publib.h>

#include "assemblies_directory.h"
#include "autorelease_pool.h"
#include "bridge/bridge.h"
#include "bundle_layout.h"
#include "cocoa_threading.h"
#include "driver_arguments.h"
#include "entry_assembly.h"
#include "env_options.h"
#include "info_plist.h"
#include "launcher_log.h"
#include "launcher_variables.h"
#include "log_redirect.h"
#include "missing_entry_alert.h"
#include "mono_driver.h"
#include "open_files_limit.h"
#include "path_limit.h"
#include "result.h"
#include "runtime_configuration.h"
#include "runtime_environment.h"
#include "runtime_start_watch.h"
#include "setup/launcher_setup.h"
#include "text_file.h"
#include "startup_profiler.h"
#include "startup_trace/startup_trace.h"
#include "toolkit_safe_start.h"

namespace launcher {
namespace {

// Status of a launch that failed before the runtime started.
constexpr int kLaunchFailed = 1;
// Status when the application's start-up hook refuses to start.
constexpr int kSetupRefused = -1;

std::string current_directory() {
    char* path = getcwd(nullptr, 0);
    if (path == nullptr) return std::string();
    std::string result(path);
    free(path);
    return result;
}

// Reads and removes a variable; nullopt when it was not set.
std::optional<std::string> take_variable(const char* name) {
    const char* value = getenv(name);
    if (value == nullptr) return std::nullopt;
    std::string copy(value);
    unsetenv(name);
    return copy;
}

std::string resolve_symlinks(const std::string& path) {
    char* resolved = mono_path_resolve_symlinks(path.c_str());
    if (resolved == nullptr) return path;
    std::string result(resolved);
    mono_free(resolved);
    return result;
}

bool is_directory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Ends a launch that failed before the runtime started.
int fail(const std::string& message) {
    log_message(message);
    return kLaunchFailed;
}

// Every problem but an unreachable directory means the bundle holds no usable entry assembly,
// which the user is shown; a name that could lead elsewhere, or does, is logged first.
int fail_entry(const EntryError& error, const std::string& entry_name, const std::string& app_name) {
    switch (error.problem) {
    case EntryProblem::unreachable:
        return fail("cannot look for the entry assembly '" + error.path + "': " + error.reason);
    case EntryProblem::invalid_name:
        log_message("MonoBundleExecutable '" + entry_name + "' is not a plain file name");
        break;
    case EntryProblem::outside:
        log_message("'" + error.path + "' leads outside the managed-code directory");
        break;
    case EntryProblem::missing:
        break;
    }
    report_missing_entry(app_name, entry_name, error.path);
    return kLaunchFailed;
}

int launch(int argc, char* argv[]) {
    restore_original_arguments_and_environment();
    reserve_standard_descriptors();
    startup_trace_mark("main");
    // What later steps need to know about how the process started.
    const std::string start_directory = current_directory();
    AutoreleasePool pool;
    const std::string program_name = base_name(argc > 0 ? argv[0] : "Kestavo");
    set_log_tag(program_name);
    const bool relaunched = take_variable(kRelaunchMarkerVariable).has_value();

    // The application's settings and class registrations come before everything else.
    if (launcher_setup() != 0) return kSetupRefused;
    startup_trace_mark("launcher-setup-done");
    startup_trace_watch_toolkit();

    // The bundle and its Info.plist.
    const std::string started_in = " (started in '" + start_directory + "')";
    const Result<std::string> executable = running_executable_path();
    if (!executable) return fail(executable.error() + started_in);
    const Result<BundleLayout> bundle = bundle_layout_for_executable(*executable);
    if (!bundle) return fail(bundle.error() + started_in);
    // The runtime cannot load assemblies from such a path (it stops in its own text conversion).
    if (!is_utf8_text(bundle->contents))
        return fail("the bundle's path '" + bundle->contents + "' is not UTF-8 text; the runtime cannot load from it");
    const Result<InfoPlist> plist = read_info_plist(bundle->info_plist);
    if (!plist) return fail("unusable Info.plist: " + plist.error());
    if (plist->file_missing) log_message("no Info.plist at '" + bundle->info_plist + "'; using the defaults");
    for (const std::string& warning : plist->warnings) log_message(warning);
    if (!is_directory(bundle->managed))
        return fail("the bundle has no managed-code directory '" + bundle->managed + "'");
    const std::string managed_dir = resolve_symlinks(bundle->managed);
    if (Result<void> fits = check_full_paths_fit(managed_dir); !fits) return fail(fits.error());

    // The runtime's environment, unless a parent launcher prepared it already.
    if (!relaunched) {
        RuntimeEnvironmentInputs inputs{managed_dir, bundle->resources, plist->bundle_identifier, disable_lldb_attach};
        if (Result<void> prepared = prepare_runtime_environment(inputs); !prepared) return fail(prepared.error());
    }

    if (!raise_open_files_limit()) log_message("cannot raise the open-files limit; going on with the current one");

    // The entry assembly.
    const std::string entry_name = entry_assembly_name(plist->bundle_executable, program_name);
    const Result<std::string, EntryError> entry = find_entry_assembly(managed_dir, entry_name);
    if (!entry) return fail_entry(entry.error(), entry_name, plist->bundle_name.value_or(program_name));

    // The assemblies path is a setting of this process, not of the environment a parent
    // launcher hands down, so a relaunched process sets it too or the class library is not found.
    if (relaunched) {
        if (Result<void> set = set_assemblies_directory(managed_dir); !set) return fail(set.error());
    }
    configure_runtime(managed_dir);

    // Foundation must know it is multi-threaded before the runtime starts threads.
    start_cocoa_threading();

    // Output to the log directory, when one is asked for.
    const char* log_dir = getenv(kLogDirectoryVariable);
    if (log_dir != nullptr && *log_dir != '\0') {
        if (Result<void> redirected = redirect_output_to(log_directory_path(log_dir, start_directory)); !redirected)
            return fail(redirected.error());
    }

    // Signals and crashes the runtime does not handle go on to earlier handlers.
    mono_set_signal_chaining(1);
    mono_set_crash_chaining(1);

    // The driver's arguments.
    const std::string env_options_text = take_variable("MONO_ENV_OPTIONS").value_or("");
    const Result<std::vector<std::string>> env_options = split_env_options(env_options_text);
    if (!env_options) return fail("MONO_ENV_OPTIONS cannot be read: " + env_options.error());
    DriverInputs inputs{argc > 0 ? argv[0] : program_name, *env_options, modern_profile, *entry,
                        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)};
    std::vector<std::string> arguments = driver_arguments(inputs);
    std::vector<char*> driver_argv = as_argv(arguments);

    install_startup_profiler();
    watch_runtime_start(RuntimeStart{managed_dir, *entry, env_options_text});
    startup_trace_mark("runtime-start");
    // The entry point's result is the process's exit status. Only its low 8 bits reach the parent,
    // so a failure such as 256 would read as success: such a result ends with 255 instead.
    const int result = mono_main(static_cast<int>(arguments.size()), driver_argv.data());
    report_runtime_start_failure(result);
    if (result != 0 && (result & 0xff) == 0) {
        log_message("the entry point returned " + std::to_string(result) +
                    ", which an exit status cannot carry; exiting with 255");
        return 255;
    }
    return result;
}

}  // namespace
}  // namespace launcher

int main(int argc, char* argv[]) { return launcher::launch(argc, argv); }
