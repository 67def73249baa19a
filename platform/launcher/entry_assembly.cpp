#include "entry_assembly.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace launcher {

std::string entry_assembly_name(const std::optional<std::string>& bundle_executable,
                                const std::string& program_base_name) {
    return bundle_executable ? *bundle_executable : program_base_name + ".exe";
}

EntryAssembly find_entry_assembly(const std::string& managed_dir, const std::string& name) {
    EntryAssembly entry{EntryStatus::found, managed_dir + "/" + name};
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        entry.status = EntryStatus::invalid_name;
        return entry;
    }
    char resolved[PATH_MAX];
    struct stat info;
    if (!realpath(entry.path.c_str(), resolved) || stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) {
        entry.status = EntryStatus::missing;
        return entry;
    }
    std::string real(resolved);
    if (real.compare(0, managed_dir.size(), managed_dir) != 0 || real.size() <= managed_dir.size() ||
        real[managed_dir.size()] != '/') {
        entry.status = EntryStatus::outside;
    }
    return entry;
}

}  // namespace launcher
