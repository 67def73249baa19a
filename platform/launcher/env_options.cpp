#include "env_options.h"

#include <mono/utils/mono-publib.h>

#include "mono_driver.h"

namespace launcher {

EnvOptions split_env_options(const std::string& text) {
    EnvOptions result;
    // The runtime's own splitter, so that the variable means here what it means to `mono`. It
    // appends the tokens to an argument vector; ours holds only a program name to start with.
    char program[] = "";
    char* initial[] = {program, nullptr};
    int argc = 1;
    char** argv = initial;
    if (char* problem = mono_parse_options_from(text.c_str(), &argc, &argv)) {
        result.error = problem;
        mono_free(problem);
        while (!result.error.empty() && (result.error.back() == '\n' || result.error.back() == ' '))
            result.error.pop_back();
        return result;
    }
    if (argv == initial) return result;
    for (int i = 1; i < argc; ++i) {
        result.tokens.emplace_back(argv[i]);
        mono_free(argv[i]);
    }
    mono_free(argv);
    return result;
}

}  // namespace launcher
