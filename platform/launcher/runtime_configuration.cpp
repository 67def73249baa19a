#include "runtime_configuration.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>

#include "launcher_log.h"
#include "text_file.h"

namespace launcher {
namespace {

// Calls `use` with the file's text when it is usable; logs why when it exists but is not.
template <typename Use>
void with_text_of(const std::string& path, Use use) {
    FileContents file = read_utf8_text_file(path);
    if (file.bytes) {
        use(*file.bytes);
    } else if (!file.missing) {
        log_message(file.error + "; the runtime starts without it");
    }
}

}  // namespace

void configure_runtime(const std::string& managed_dir) {
    mono_set_dirs(managed_dir.c_str(), managed_dir.c_str());
    // Mono keeps the pointer it is given, so the machine configuration's text must outlive the runtime.
    with_text_of(managed_dir + "/machine.config", [](const std::string& text) {
        static std::string machine_config;
        machine_config = text;
        mono_register_machine_config(machine_config.c_str());
    });
    with_text_of(managed_dir + "/config", [](const std::string& text) { mono_config_parse_memory(text.c_str()); });
}

}  // namespace launcher
