// Internal calls through which the managed runtime records and drops its peers.
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/peer_handles.h"
#include "internal/peer_icalls.h"

namespace {

// A nonzero MonoBoolean from managed code counts as true when forwarded.
void create_managed_ref(id native, MonoObject* managed, MonoBoolean retain) {
    bridge_create_managed_ref(native, managed, retain != 0);
}

// Null when `native` has no handle word or its peer has been collected.
MonoObject* try_get_peer(id native) {
    return bridge::peer_target(native);
}

}  // namespace

namespace bridge {

// Registration is by full managed name and must precede compilation of the managed methods that
// call these, which is why look_up calls it first.
void register_peer_icalls() {
    mono_add_internal_call("Kestavo.Bridging.Runtime::CreateManagedRef", reinterpret_cast<const void*>(create_managed_ref));
    mono_add_internal_call("Kestavo.Bridging.Runtime::ReleaseManagedRef", reinterpret_cast<const void*>(bridge::release_managed_ref));
    mono_add_internal_call("Kestavo.Bridging.Runtime::TryGetPeer", reinterpret_cast<const void*>(try_get_peer));
}

}  // namespace bridge
