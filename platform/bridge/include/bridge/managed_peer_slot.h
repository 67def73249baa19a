// The per-instance tie between a user type's instance and its managed peer: an instance
// variable named __monoObjectGCHandle in every class whose instances carry a managed peer
// (the application's classes and the binding's own). The shell defines the classes; the
// bridge reads and writes the slot, so its one declaration lives with the bridge.
#pragma once

#include <stdint.h>

#include <objc/objc.h>

#include "bridge/bridge.h"

// No constructor: a new instance is zero-filled by the runtime, so only `.cxx_destruct` is emitted.
struct ManagedPeerSlot {
    id native_object;
    // A GC handle in bits 0-29 with the bridge's weak and managed-reference bits above it;
    // only the bridge takes the word apart (internal/peer_handles.h).
    int32_t gc_handle;

    ~ManagedPeerSlot() { peer_slot_release(this); }
};

// The word first, then the owner: a reader that sees the owner also sees its word.
inline void peer_slot_store(ManagedPeerSlot& slot, int32_t word, id owner) {
    slot.gc_handle = word;
    asm volatile("" : : : "memory");
    slot.native_object = owner;
}
