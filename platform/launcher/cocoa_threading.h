// Puts Foundation into its multi-threaded mode before the runtime starts threads of its own.
#pragma once

namespace launcher {

void start_cocoa_threading();

}  // namespace launcher
