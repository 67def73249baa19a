// What the managed runtime asks of the bridge about peers, as internal calls.
#pragma once

#include <mono/metadata/object.h>
#include <objc/objc.h>

namespace bridge {

// The managed peer gives up its reference to `native`: bit 31 is cleared (or its table entry
// removed) and then `native` is sent release.
void release_managed_ref(id native, MonoObject* managed);

// Registers the internal calls of Kestavo.Bridging.Runtime.
void register_peer_icalls();

}  // namespace bridge
