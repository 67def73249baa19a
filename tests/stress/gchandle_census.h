// Every GC handle that native code makes and frees, counted. The stress test links with
// --wrap for mono_gchandle_new, mono_gchandle_new_weakref and mono_gchandle_free, so that the
// bridge's and the shell's calls pass through here on their way to Mono.
#pragma once

#include <stdint.h>

namespace gchandle_census {

// Handles made through the wrapped functions and not freed since.
int64_t live();
// Frees of handles that were never made here or were freed already: a double free, or a
// handle made by managed code and freed natively.
int64_t unknown_frees();

}  // namespace gchandle_census
