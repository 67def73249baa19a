// The bundle identifier names a directory of its own (the registry path), so it is taken only
// when it is one path component: it cannot then name a directory elsewhere.
#pragma once

#include <string>

namespace launcher {

// Empty when `identifier` is one path component: not empty, no '/', not '.' or '..', and no
// control character (U+0000-U+001F, U+007F-U+009F). Otherwise what keeps it from being one.
std::string path_component_problem(const std::string& identifier);

}  // namespace launcher
