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

// The word first, then the owner: a reader that sees the owner also sees its word.
inline void peer_slot_store(ManagedPeerSlot& slot, int32_t word, id owner) {
    slot.gc_handle = word;
    asm volatile("" : : : "memory");
    slot.native_object = owner;
}
