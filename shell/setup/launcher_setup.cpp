/*
 * Sets the bridge's start-up flags, fills and registers the class table, and chooses the major
 * collector before the runtime starts, always returning 0.
 */
#include "launcher_setup.h"

#include <stdlib.h>

#include "bridge/bridge.h"
#include "registration/registration_map.h"

extern "C" int32_t launcher_setup(void) {
    marshal_objectivec_exception_mode = OBJECTIVEC_EXCEPTION_MODE_UNWRAPPED_SENDS;
    disable_lldb_attach = true;
    create_classes();
    // The non-concurrent mark-and-sweep major collector, whatever the parent chose.
    setenv("MONO_GC_PARAMS", "major=marksweep", 1);
    supports_dynamic_registration = true;
    modern_profile = true;
    return 0;
}
