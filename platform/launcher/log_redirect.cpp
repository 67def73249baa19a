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

// Opens the file for appending, above the standard descriptors: with one of them closed, `open`
// would hand back that very number, and moving the standard streams onto it would then lose it.
// Opened without blocking so that a FIFO cannot stall the start; only a regular file is kept.
int open_log(const std::string& path, std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot open the log file '" + path + "': " + strerror(errno);
        return -1;
    }
    if (fd <= STDERR_FILENO) {
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        int saved = errno;
        close(fd);
        if (moved < 0) {
            error = "cannot open the log file '" + path + "': " + strerror(saved);
            return -1;
        }
        fd = moved;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot open the log file '" + path + "': it is not a regular file";
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = "cannot open the log file '" + path + "': " + strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void reserve_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        int null_fd = open("/dev/null", O_RDWR);
        if (null_fd >= 0 && null_fd != fd) {
            dup2(null_fd, fd);
            close(null_fd);
        }
    }
}

std::string log_directory_path(const std::string& setting, const std::string& start_directory) {
    if (setting.empty() || setting[0] == '/' || start_directory.empty()) return setting;
    return start_directory + (start_directory.back() == '/' ? "" : "/") + setting;
}

bool redirect_output_to(const std::string& directory, std::string& error) {
    if (directory.empty() || directory[0] != '/') {
        error = "cannot resolve the log directory '" + directory + "': the start directory is unknown";
        return false;
    }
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
