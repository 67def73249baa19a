/*
 * Locates the bundle's directories from the running executable. running_executable_path resolves
 * /proc/self/exe without a fixed buffer. bundle_layout_for_executable then checks that the two
 * directories above the executable are named MacOS and Contents, and builds the four layout paths
 * from Contents.
 */
#include "bundle_layout.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "path_limit.h"

namespace launcher {
namespace {

// Returns everything before the last '/', "/" for an entry directly under the root, and an empty
// string when there is no '/'. For example, "/a/b" gives "/a".
std::string parent_directory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// For example, "/x/MacOS" gives "MacOS". A path ending in '/' gives an empty name, and a path with
// no '/' is returned whole.
std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Result<std::string> running_executable_path() {
    // No fixed-size buffer: a bundle may lie deeper than PATH_MAX allows one to name at once.
    char* resolved = realpath("/proc/self/exe", nullptr);
    // ENAMETOOLONG gets its own message naming kLongestPath. Any other failure reports the
    // system's words for errno.
    if (resolved == nullptr && errno == ENAMETOOLONG)
        return failure("the bundle's path is too long: the executable's own path is past the system's limit of " +
                       std::to_string(kLongestPath) + " bytes for a path");
    if (resolved == nullptr) return failure(std::string("cannot read the executable's own path: ") + strerror(errno));
    std::string path(resolved);
    // realpath allocated the buffer with malloc, so it is released once its text is copied into
    // the string.
    free(resolved);
    return path;
}

Result<BundleLayout> bundle_layout_for_executable(const std::string& executable_real_path) {
    std::string macos = parent_directory(executable_real_path);
    std::string contents = parent_directory(macos);
    // For example, "/b/Contents/MacOS/app" gives macos "/b/Contents/MacOS" and contents
    // "/b/Contents". A relative path or a wrong directory name fails.
    if (executable_real_path.empty() || executable_real_path[0] != '/' || base_name(macos) != "MacOS" || base_name(contents) != "Contents") {
        return failure("the executable '" + executable_real_path +
                       "' is not inside an application bundle (expected .../Contents/MacOS/<name>)");
    }
    return BundleLayout{contents, contents + "/Info.plist", contents + "/MonoBundle", contents + "/Resources"};
}

}  // namespace launcher
