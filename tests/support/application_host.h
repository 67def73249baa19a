// Starts the test host the way the executable starts: launcher_setup() first (settings and
// the real registration table), then Mono on the application's assemblies (PlatformBinding
// and Kestavo from the build's managed output directory) and Runtime.Initialize.
#pragma once

#include "mono_host.h"

namespace test_support {

MonoHost& start_application_host();

}  // namespace test_support
