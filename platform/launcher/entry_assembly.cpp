/*
 * Picks the entry assembly's file name and checks that it names a regular file directly in the
 * managed-code directory. The name must be a single path component. Both the directory and the
 * file are then resolved through symlinks, and the resolved file must lie under the resolved
 * directory. Each failure is sorted into an EntryProblem, and on success the unresolved path is
 * returned.
 */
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

// True only for a strict descendant: "/a/bc" is not inside "/a/b", because the next character must
// be '/'. The one exception is the root directory "/" itself.
bool is_inside(const std::string& path, const std::string& directory) {
    return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
           (directory == "/" || path[directory.size()] == '/');
}

}  // namespace

std::string entry_assembly_name(const std::optional<std::string>& bundle_executable,
                                const std::string& program_base_name) {
    return bundle_executable ? *bundle_executable : program_base_name + ".exe";
}

Result<std::string, EntryError> find_entry_assembly(const std::string& managed_dir, const std::string& name) {
    const std::string path = managed_dir + "/" + name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return failure(EntryError{EntryProblem::invalid_name, path, std::string()});
    // Both sides resolved alike: the directory may itself be reached through directory links.
    std::optional<std::string> real_dir = real_path(managed_dir);
    // When the directory cannot be resolved, the file is not tried, so errno still holds the
    // directory's failure.
    std::optional<std::string> real_entry = real_dir ? real_path(path) : std::nullopt;
    if (!real_entry) {
        const int error = errno;
        // These errors mean the name leads nowhere and count as missing. Any other error, such as
        // a permission denial, is unreachable and carries the system's words.
        if (error == ENOENT || error == ENOTDIR || error == ELOOP)
            return failure(EntryError{EntryProblem::missing, path, std::string()});
        return failure(EntryError{EntryProblem::unreachable, path, strerror(error)});
    }
    struct stat info;
    // The resolved target must be a regular file; a directory or device by that name counts as
    // missing.
    if (stat(real_entry->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return failure(EntryError{EntryProblem::missing, path, std::string()});
    if (!is_inside(*real_entry, *real_dir)) return failure(EntryError{EntryProblem::outside, path, std::string()});
    return path;
}

}  // namespace launcher
