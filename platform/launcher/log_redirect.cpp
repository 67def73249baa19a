/*
 * Sends standard output and standard error into two log files. reserve_standard_descriptors first
 * fills any closed descriptor 0-2 with /dev/null, and log_directory_path anchors a relative
 * setting at the start directory. redirect_output_to then creates the directory chain, opens both
 * files through open_log, and only after both opened moves them onto descriptors 1 and 2. A
 * failure to open the second file closes the first, and the streams stay as they were.
 */
#include "log_redirect.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {
namespace {

Result<void> make_directories(const std::string& directory) {
    // Tries each prefix that ends before a '/', then the whole path; the search starts at index 1,
    // so the root is never tried. For example, "/a/b" tries "/a" and then "/a/b". EEXIST is
    // accepted, so the final stat decides whether what exists is a directory.
    for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string prefix = directory.substr(0, slash);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return failure("cannot create the log directory '" + prefix + "': " + strerror(errno));
        if (slash == std::string::npos) break;
    }
    struct stat info;
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return failure("cannot create the log directory '" + directory + "': it exists and is not a directory");
    return {};
}

// Opens the file for appending, above the standard descriptors: with one of them closed, `open`
// would hand back that very number, and moving the standard streams onto it would then lose it.
// Opened without blocking so that a FIFO cannot stall the start; only a regular file is kept.
Result<int> open_log(const std::string& path) {
    const std::string cannot_open = "cannot open the log file '" + path + "': ";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return failure(cannot_open + strerror(errno));
    // F_DUPFD_CLOEXEC returns the lowest free number from 3 upward and keeps close-on-exec. The
    // low descriptor is closed whether or not the move worked.
    if (fd <= STDERR_FILENO) {
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        int saved = errno;
        close(fd);
        if (moved < 0) return failure(cannot_open + strerror(saved));
        fd = moved;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return failure(cannot_open + "it is not a regular file");
    }
    // Once the file is known to be regular, blocking mode is restored, so later writes to the
    // redirected streams behave normally.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int saved = errno;
        close(fd);
        return failure(cannot_open + strerror(saved));
    }
    return fd;
}

}  // namespace

void reserve_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only a descriptor that fcntl reports as closed (EBADF) is filled; an open one, or any
        // other error, is left alone.
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        int null_fd = open("/dev/null", O_RDWR);
        // Lower numbers are filled first, so open normally returns exactly fd and that descriptor
        // is kept. Any other number is moved onto fd and then closed.
        if (null_fd >= 0 && null_fd != fd) {
            dup2(null_fd, fd);
            close(null_fd);
        }
    }
}

std::string log_directory_path(const std::string& setting, const std::string& start_directory) {
    // An empty or absolute setting, or an unknown start directory, returns the setting unchanged.
    // For example, "logs" from "/home/u" gives "/home/u/logs", and from "/" gives "/logs".
    if (setting.empty() || setting[0] == '/' || start_directory.empty()) return setting;
    return start_directory + (start_directory.back() == '/' ? "" : "/") + setting;
}

Result<void> redirect_output_to(const std::string& directory) {
    // A relative path at this point means log_directory_path had no start directory to anchor it.
    if (directory.empty() || directory[0] != '/')
        return failure("cannot resolve the log directory '" + directory + "': the start directory is unknown");
    if (Result<void> made = make_directories(directory); !made) return made;
    Result<int> out = open_log(directory + "/stdout.log");
    if (!out) return failure(out.error());
    Result<int> err = open_log(directory + "/stderr.log");
    if (!err) {
        close(*out);
        return failure(err.error());
    }
    // Buffered output still goes to the old targets before the descriptors change underneath the
    // streams.
    fflush(stdout);
    fflush(stderr);
    // Both original descriptors are closed afterwards either way. The copies on 1 and 2 keep the
    // files open.
    const bool redirected = dup2(*out, STDOUT_FILENO) >= 0 && dup2(*err, STDERR_FILENO) >= 0;
    const int saved = errno;
    close(*out);
    close(*err);
    if (!redirected) return failure(std::string("cannot redirect the output streams: ") + strerror(saved));
    return {};
}

}  // namespace launcher
