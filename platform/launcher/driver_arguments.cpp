/*
 * Builds the runtime driver's argument vector in a fixed order from DriverInputs, then exposes it
 * as a C argv whose pointers borrow the strings' own buffers.
 */
#include "driver_arguments.h"

namespace launcher {

std::vector<std::string> driver_arguments(const DriverInputs& inputs) {
    std::vector<std::string> arguments;
    arguments.push_back(inputs.program_path);
    arguments.insert(arguments.end(), inputs.env_options.begin(), inputs.env_options.end());
    arguments.push_back("--debug");
    if (inputs.modern_profile) arguments.push_back("--runtime=mobile");
    arguments.push_back(inputs.entry_assembly_path);
    arguments.insert(arguments.end(), inputs.user_arguments.begin(), inputs.user_arguments.end());
    return arguments;
}

std::vector<char*> as_argv(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // One slot more than the arguments, for the terminating null pointer.
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace launcher
