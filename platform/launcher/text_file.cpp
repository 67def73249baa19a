#include "text_file.h"

#include <errno.h>
#include <string.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace launcher {
namespace {

// What a symbolic link names; nullopt when `path` is not one.
std::optional<std::string> link_target(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    return target;
}

}  // namespace

bool is_utf8_text(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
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
