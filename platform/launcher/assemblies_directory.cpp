#include "assemblies_directory.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <mono/metadata/assembly.h>

namespace launcher {

// The runtime's setter takes a list separated by ':' (and this Mono exports no setter of an
// array), so a directory whose path holds one would become two wrong ones. It splits the list
// first and then makes each relative entry absolute from the working directory: the directory is
// named "." while it is the working directory, and the previous one is entered again.
Result<void> set_assemblies_directory(const std::string& directory) {
    const int previous = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (previous < 0) return failure(std::string("cannot note the working directory: ") + strerror(errno));
    if (chdir(directory.c_str()) != 0) {
        const int error = errno;
        close(previous);
        return failure("cannot enter the managed-code directory '" + directory + "': " + strerror(error));
    }
    mono_set_assemblies_path(".");
    const bool returned = fchdir(previous) == 0;
    const int error = errno;
    close(previous);
    if (!returned) return failure(std::string("cannot return to the working directory: ") + strerror(error));
    return {};
}

}  // namespace launcher
