// The bundle identifier names a directory of its own (the registry path), so only a plain
// reverse-DNS name is taken.
#pragma once

#include <string>

namespace launcher {

// Two or more labels joined by '.', each label one or more of A-Z, a-z, 0-9 and '-'.
bool is_reverse_dns_name(const std::string& identifier);

}  // namespace launcher
