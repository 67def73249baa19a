// The bridge's initialisation, asked for by managed start-up code.
#include <mutex>

#include "bridge/bridge.h"
#include "internal/collector_peer_lock.h"
#include "internal/managed_runtime.h"

extern "C" const BridgeStartupOptions* bridge_runtime_initialize(void) {
    static std::once_flag once;
    std::call_once(once, [] {
        bridge::managed_runtime();  // registers the internal calls; fails clearly now, not at a message
        bridge::install_collector_peer_lock();
    });
    bridge_startup_options.size = static_cast<int32_t>(sizeof(BridgeStartupOptions));
    bridge_startup_options.marshal_objectivec_exception_mode = marshal_objectivec_exception_mode;
    bridge_startup_options.marshal_managed_exception_mode = marshal_managed_exception_mode;
    bridge_startup_options.supports_dynamic_registration = supports_dynamic_registration ? 1 : 0;
    return &bridge_startup_options;
}
