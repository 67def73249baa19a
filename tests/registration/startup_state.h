// What the process looked like before and after the one call of the start-up hook.
#pragma once

#include <stdint.h>

#include <string>

struct SettingsSnapshot {
    int32_t marshal_objectivec_exception_mode;
    int32_t marshal_managed_exception_mode;
    bool disable_lldb_attach;
    bool supports_dynamic_registration;
    bool modern_profile;
};

struct StartupState {
    SettingsSnapshot before;
    SettingsSnapshot after;
    int32_t result;
    std::string inherited_gc_params;
};

extern StartupState startup_state;

// When set, the wrapped setenv fails with EINVAL without touching the environment.
extern bool setenv_should_fail;
