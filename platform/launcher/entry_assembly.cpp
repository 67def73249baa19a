#include "entry_assembly.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace launcher {
namespace {

// The real path, or nullopt with errno set.
std::optional<std::string> real_path(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string result(resolved);
    free(resolved);
    return result;
}

bool is_inside(const std::string& path, const std::string& directory) {
    return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
           (directory == "/" || path[directory.size()] == '/');
}

}  // namespace

std::string entry_assembly_name(const std::optional<std::string>& bundle_executable,
                                const std::string& program_base_name) {
    return bundle_executable ? *bundle_executable : program_base_name + ".exe";
}

EntryAssembly find_entry_assembly(const std::string& managed_dir, const std::string& name) {
    EntryAssembly entry{EntryStatus::found, managed_dir + "/" + name, std::string()};
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        entry.status = EntryStatus::invalid_name;
        return entry;
    }
    // Both sides resolved alike: the directory may itself be reached through directory links.
    std::optional<std::string> real_dir = real_path(managed_dir);
    std::optional<std::string> real_entry = real_dir ? real_path(entry.path) : std::nullopt;
    if (!real_entry) {
        const bool absent = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
        entry.status = absent ? EntryStatus::missing : EntryStatus::unreachable;
        if (!absent) entry.error = strerror(errno);
        return entry;
    }
    struct stat info;
    if (stat(real_entry->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        entry.status = EntryStatus::missing;
        return entry;
    }
    if (!is_inside(*real_entry, *real_dir)) entry.status = EntryStatus::outside;
    return entry;
}

}  // namespace launcher
