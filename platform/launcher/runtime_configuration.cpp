#include "runtime_configuration.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>

#include "launcher_log.h"
#include "mono_driver.h"
#include "text_file.h"

namespace launcher {
namespace {

// The system Mono's files that the bundle's copies are made from.
constexpr const char* kSystemMachineConfig = "/etc/mono/4.5/machine.config";
constexpr const char* kSystemConfig = "/etc/mono/config";

// The directory of the runtime's own library: what "$mono_libdir" names in the system's "config"
// (the bundle's copy has it replaced, because the launcher makes MonoBundle the runtime's root).
std::string runtime_library_directory() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&mono_main), &info) == 0 || info.dli_fname == nullptr) return std::string();
    char* real = realpath(info.dli_fname, nullptr);
    if (real == nullptr) return std::string();
    std::string path(real);
    free(real);
    return path.substr(0, path.find_last_of('/'));
}

std::string with_library_directory(std::string text) {
    const std::string directory = runtime_library_directory();
    const std::string variable = "$mono_libdir";
    for (size_t at = text.find(variable); at != std::string::npos && !directory.empty(); at = text.find(variable, at))
        text.replace(at, variable.size(), directory), at += directory.size();
    return text;
}

// A configuration file as the runtime may take it: UTF-8 text holding more than white space (an
// empty one would leave the runtime without its settings, to fail later in managed code).
Result<std::string, FileError> read_configuration(const std::string& path) {
    Result<std::string, FileError> file = read_utf8_text_file(path);
    if (file && file->find_first_not_of(" \t\r\n") == std::string::npos)
        return failure(FileError{"'" + path + "' is empty"});
    return file;
}

// Calls `use` with the bundle's file when it is usable. When it exists but is not, the system
// Mono's file stands in for it (a runtime without one fails later, in managed code), with a warning
// that says so; `consequence` says what is lost when neither can be used.
template <typename Use>
void with_text_of(const std::string& path, const char* system_path, std::string (*adapt)(std::string),
                  const char* consequence, Use use) {
    Result<std::string, FileError> file = read_configuration(path);
    if (file) {
        use(*file);
        return;
    }
    if (file.error().missing) return;
    Result<std::string, FileError> system = read_configuration(system_path);
    if (system) {
        log_message(file.error().message + "; using the system Mono's '" + system_path + "' instead");
        use(adapt(*system));
    } else {
        log_message(file.error().message + ", and the system Mono's '" + system_path + "' cannot stand in for it; the runtime starts without it: " + consequence);
    }
}

std::string unchanged(std::string text) { return text; }

}  // namespace

void configure_runtime(const std::string& managed_dir) {
    mono_set_dirs(managed_dir.c_str(), managed_dir.c_str());
    // Mono keeps the pointer it is given, so the machine configuration's text must outlive the runtime.
    with_text_of(managed_dir + "/machine.config", kSystemMachineConfig, unchanged,
                 "managed code that reads its configuration will fail", [](const std::string& text) {
                     static std::string machine_config;
                     machine_config = text;
                     mono_register_machine_config(machine_config.c_str());
                 });
    with_text_of(managed_dir + "/config", kSystemConfig, with_library_directory,
                 "the native libraries it maps will not be found",
                 [](const std::string& text) { mono_config_parse_memory(text.c_str()); });
}

}  // namespace launcher
