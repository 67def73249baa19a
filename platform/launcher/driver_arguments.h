// The argument vector handed to the runtime's driver.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct DriverInputs {
    std::string program_path;
    std::vector<std::string> env_options;  // the tokens of MONO_ENV_OPTIONS
    bool modern_profile;
    std::string entry_assembly_path;
    std::vector<std::string> user_arguments;
};

// program path, the environment's options, "--debug", "--runtime=mobile" (modern profile only),
// the entry assembly, then the user's arguments unchanged.
std::vector<std::string> driver_arguments(const DriverInputs& inputs);

// A NULL-terminated argv view of `arguments`; valid while `arguments` lives unchanged.
std::vector<char*> as_argv(std::vector<std::string>& arguments);

}  // namespace launcher
