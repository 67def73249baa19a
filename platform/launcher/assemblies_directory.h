// The runtime's assemblies path: where it looks for the class library and the assemblies that the
// entry assembly references.
#pragma once

#include <string>

#include "result.h"

namespace launcher {

// Sets the runtime's assemblies path to exactly `directory`, whatever characters its path holds.
// Fails when the directory cannot be entered: the runtime could not read from it either. It
// enters the directory for a moment, so it runs before any other thread that could open a file.
Result<void> set_assemblies_directory(const std::string& directory);

}  // namespace launcher
