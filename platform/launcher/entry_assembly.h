// Finding the entry assembly in the managed-code directory.
#pragma once

#include <optional>
#include <string>

#include "result.h"

namespace launcher {

// The file name from Info.plist's "MonoBundleExecutable", else the program's base name + ".exe".
std::string entry_assembly_name(const std::optional<std::string>& bundle_executable, const std::string& program_base_name);

// Which failure: the launcher shows the missing-entry alert for all but `unreachable`.
enum class EntryProblem {
    missing,        // no regular file of that name in the directory
    invalid_name,   // empty, "." or "..", or holds a '/' or a NUL: it could name something elsewhere
    outside,        // the name is plain, but symlinks lead out of the directory
    unreachable,    // the directory or the file cannot be looked into (a permission, say)
};

struct EntryError {
    EntryProblem problem;
    std::string path;    // as the found path would be, for the messages
    std::string reason;  // the system's words, for `unreachable`
};

// The entry assembly's path: managed directory + "/" + name, as shown to the user.
Result<std::string, EntryError> find_entry_assembly(const std::string& managed_dir, const std::string& name);

}  // namespace launcher
