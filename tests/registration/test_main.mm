#include <errno.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "bridge/bridge.h"
#include "setup/launcher_setup.h"
#include "startup_state.h"

StartupState startup_state;
bool setenv_should_fail = false;

extern "C" int __real_setenv(const char* name, const char* value, int overwrite);

extern "C" int __wrap_setenv(const char* name, const char* value, int overwrite) {
    if (setenv_should_fail) {
        errno = EINVAL;
        return -1;
    }
    return __real_setenv(name, value, overwrite);
}

static SettingsSnapshot read_settings() {
    return {marshal_objectivec_exception_mode, marshal_managed_exception_mode, disable_lldb_attach,
            supports_dynamic_registration, modern_profile};
}

// The hook runs once per process, as the launcher calls it: before any test looks at the table.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    startup_state.inherited_gc_params = "major=marksweep-conc";
    setenv("MONO_GC_PARAMS", startup_state.inherited_gc_params.c_str(), 1);
    startup_state.before = read_settings();
    startup_state.result = launcher_setup();
    startup_state.after = read_settings();
    return RUN_ALL_TESTS();
}
