/*
 * Reads configuration files with stat checks first: a missing path, a dangling link, a non-regular
 * file or one over kMaxConfigFileSize each becomes a FileError with a message, and only then is
 * the whole file read. read_utf8_text_file adds the UTF-8 check on top of read_config_file.
 */
#include "text_file.h"

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "log_line/log_line.h"

namespace launcher {
namespace {

// What a symbolic link names; nullopt when `path` is not one.
std::optional<std::string> link_target(const std::string& path) {
    // readlink writes no terminating NUL, so the buffer is trimmed to the returned length; any
    // error, EINVAL for a path that is not a link included, gives nullopt.
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    return target;
}

}  // namespace

bool is_utf8_text(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = log_line::utf8_sequence_length(bytes.substr(i));
        // utf8_sequence_length takes NUL as a valid one-byte sequence, so it is refused separately
        // here.
        if (length == 0 || bytes[i] == '\0') return false;
        i += length;
    }
    return true;
}

Result<std::string, FileError> read_config_file(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            // A link that leads nowhere says the file was meant to be there.
            if (std::optional<std::string> target = link_target(path))
                return failure(FileError{"'" + path + "' is a link to '" + *target + "', which does not exist"});
        }
        // missing is set only for ENOENT on a path that is not a dangling link, so a broken link
        // stays an error rather than an absent setting.
        return failure(FileError{"cannot read '" + path + "': " + strerror(error), error == ENOENT});
    }
    if (!S_ISREG(info.st_mode)) return failure(FileError{"'" + path + "' is not a regular file"});
    if (static_cast<size_t>(info.st_size) > kMaxConfigFileSize)
        return failure(FileError{"'" + path + "' is too large to be a configuration file"});
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(FileError{"cannot read '" + path + "': " + strerror(errno)});
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return failure(FileError{"cannot read '" + path + "'"});
    return contents.str();
}

Result<std::string, FileError> read_utf8_text_file(const std::string& path) {
    Result<std::string, FileError> file = read_config_file(path);
    if (file && !is_utf8_text(*file)) return failure(FileError{"'" + path + "' is not UTF-8 text"});
    return file;
}

}  // namespace launcher
