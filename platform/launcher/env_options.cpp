#include "env_options.h"

#include <mono/utils/mono-publib.h>

#include "mono_driver.h"

namespace launcher {

Result<std::vector<std::string>> split_env_options(const std::string& text) {
    // The runtime's own splitter, so that the variable means here what it means to `mono`. It
    // appends the tokens to an argument vector; ours holds only a program name to start with.
    char program[] = "";
    char* initial[] = {program, nullptr};
    int argc = 1;
    char** argv = initial;
    if (char* problem = mono_parse_options_from(text.c_str(), &argc, &argv)) {
        std::string error = problem;
        mono_free(problem);
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return failure(error);
    }
    std::vector<std::string> tokens;
    if (argv == initial) return tokens;
    for (int i = 1; i < argc; ++i) {
        tokens.emplace_back(argv[i]);
        mono_free(argv[i]);
    }
    mono_free(argv);
    return tokens;
}

}  // namespace launcher
