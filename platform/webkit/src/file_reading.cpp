/*
 * Opens a canonical absolute path from a descriptor on the root, one component at a time with
 * openat and O_NOFOLLOW, so each step is relative to the directory already opened and a symbolic
 * link anywhere on the path fails the read. Descriptor closes each directory as it is replaced.
 * read_resolved_file resolves links once with realpath and then goes through the same walk.
 */
#include "file_reading.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace webkit {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Closes the descriptor held before taking the new one, so walking down the path keeps at most
  // one directory open.
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead failure(const std::string& why) {
  FileRead read;
  read.error = why;
  return read;
}

std::string error_text(int error) { return std::strerror(error); }

std::string opened_path(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  ssize_t length = readlink(link, target, sizeof target);
  // readlink gives no terminating NUL, so the string is built from the returned length; on failure
  // the path is empty.
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace

FileRead read_canonical_file(const std::string& path) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
    return failure("the path is not absolute");
  Descriptor directory(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) return failure("the root directory cannot be opened: " + error_text(errno));
  // Starts past the leading slash. For example, "/etc/hosts" yields "etc" then "hosts", while
  // "/etc//hosts" fails on its empty component, and so does a trailing slash, as in "/etc/".
  size_t start = 1;
  while (true) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (name.empty() || name == "." || name == "..") return failure("the path is not canonical");
    if (slash == std::string::npos) {
      // O_NONBLOCK: a FIFO put in the file's place must not block the open.
      Descriptor file(openat(directory.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      if (file.get() < 0)
        return failure(errno == ELOOP ? "the file is a symbolic link" : "the file cannot be opened: " + error_text(errno));
      struct stat status;
      if (fstat(file.get(), &status) != 0) return failure("the file cannot be examined: " + error_text(errno));
      // Checked on the opened descriptor, so what is read is the same object that was examined.
      if (!S_ISREG(status.st_mode)) return failure("not a regular file");
      FileRead read;
      read.opened = opened_path(file.get());
      char buffer[65536];
      while (true) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A read interrupted by a signal is retried instead of failing the whole file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure("the file cannot be read: " + error_text(errno));
        if (got == 0) break;
        read.bytes.append(buffer, static_cast<size_t>(got));
      }
      read.ok = true;
      return read;
    }
    int next = openat(directory.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0)
      return failure(errno == ELOOP || errno == ENOTDIR ? "a directory on the path is a symbolic link or no directory"
                                                        : "a directory on the path cannot be opened: " + error_text(errno));
    directory.reset(next);
    start = slash + 1;
  }
}

FileRead read_resolved_file(const std::string& path) {
  if (path.find('\0') != std::string::npos) return failure("the path holds a NUL character");
  char* resolved = realpath(path.c_str(), nullptr);
  // Any realpath failure, not only a missing file, is reported as a file that does not exist.
  if (resolved == nullptr) return failure("the file does not exist");
  std::string canonical(resolved);
  free(resolved);
  return read_canonical_file(canonical);
}

}  // namespace webkit
