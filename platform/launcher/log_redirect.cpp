#include "log_redirect.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {
namespace {

bool make_directories(const std::string& directory, std::string& error) {
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string prefix = directory.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create the log directory '" + prefix + "': " + strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "cannot create the log directory '" + directory + "': it exists and is not a directory";
        return false;
    }
    return true;
}

int open_log(const std::string& path, std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) error = "cannot open the log file '" + path + "': " + strerror(errno);
    return fd;
}

}  // namespace

bool redirect_output_to(const std::string& directory, std::string& error) {
    if (!make_directories(directory, error)) return false;
    int out = open_log(directory + "/stdout.log", error);
    if (out < 0) return false;
    int err = open_log(directory + "/stderr.log", error);
    if (err < 0) {
        close(out);
        return false;
    }
    fflush(stdout);
    fflush(stderr);
    bool redirected = dup2(out, STDOUT_FILENO) >= 0 && dup2(err, STDERR_FILENO) >= 0;
    if (!redirected) error = std::string("cannot redirect the output streams: ") + strerror(errno);
    close(out);
    close(err);
    return redirected;
}

}  // namespace launcher
