#include "application_host.h"

#include "setup/launcher_setup.h"

namespace test_support {

// launcher_setup runs only before the first start; a later call returns the existing host and
// ignores this config.
MonoHost& start_application_host() {
    if (!MonoHost::started()) launcher_setup();
    HostConfig config;
    config.assemblies_dir = KESTAVO_MANAGED_OUT_DIR;
    config.assemblies = {"PlatformBinding", "Kestavo"};
    return MonoHost::start(config);
}

}  // namespace test_support
