/*
 * Finds the longest full path among a directory's direct entries, then fails with that path when
 * it exceeds the limit, or when the directory's own path already does.
 */
#include "path_limit.h"

#include <dirent.h>
#include <string.h>

namespace launcher {

Result<void> check_full_paths_fit(const std::string& directory, size_t longest) {
    std::string longest_found = directory;
    // A directory path that is already too long is not listed at all: longest_found stays the
    // directory itself and fails below. An opendir failure leaves it the same way, so the check
    // passes.
    if (DIR* listing = directory.size() <= longest ? opendir(directory.c_str()) : nullptr) {
        while (const dirent* entry = readdir(listing)) {
            if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
            // Only a strictly longer path replaces the current one, so ties keep the first name
            // that readdir returned.
            if (directory.size() + 1 + strlen(entry->d_name) > longest_found.size())
                longest_found = directory + "/" + entry->d_name;
        }
        closedir(listing);
    }
    if (longest_found.size() <= longest) return {};
    return failure("the bundle's path is too long: '" + longest_found + "' has " + std::to_string(longest_found.size()) +
                   " bytes, past the system's limit of " + std::to_string(longest) + " for a path");
}

}  // namespace launcher
