// The per-instance tie between an application object and its managed peer.
#pragma once

#include <stdint.h>

#include <objc/objc.h>

#include "bridge/bridge.h"

enum : uint32_t {
    GC_HANDLE_MASK = 0x3fffffffu,
    GC_HANDLE_WEAK = 0x40000000u,
    GC_HANDLE_MANAGED_REF = 0x80000000u,
};

// No constructor: a new instance is zero-filled by the runtime, so only `.cxx_destruct` is emitted.
struct ManagedPeerSlot {
    id native_object;
    int32_t gc_handle;

    ~ManagedPeerSlot() { peer_slot_release(this); }
};
