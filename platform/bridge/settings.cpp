/*
 * Process-wide bridge settings with their defaults, and the start-up options record, whose first
 * field holds its own struct size.
 */
#include "bridge/bridge.h"

extern "C" {

int32_t marshal_objectivec_exception_mode = 0;
int32_t marshal_managed_exception_mode = 0;
bool disable_lldb_attach = false;
bool supports_dynamic_registration = true;
bool modern_profile = false;

BridgeStartupOptions bridge_startup_options = {
    static_cast<int32_t>(sizeof(BridgeStartupOptions)), 0, nullptr, 0, 0, 0,
};

}  // extern "C"
