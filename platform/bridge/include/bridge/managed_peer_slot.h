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

// The slot is read and written without a lock, from any thread. Each store releases and each
// load acquires, which on x86-64 are plain moves: the word is stored first, then the owner, so
// a reader that sees the owner also sees its word, and a reader that sees a word also sees the
// GC handle made before it.
inline void peer_slot_store(ManagedPeerSlot& slot, int32_t word, id owner) {
    __atomic_store_n(&slot.gc_handle, word, __ATOMIC_RELEASE);
    __atomic_store_n(&slot.native_object, owner, __ATOMIC_RELEASE);
}

inline int32_t peer_slot_word(const ManagedPeerSlot& slot) {
    return __atomic_load_n(&slot.gc_handle, __ATOMIC_ACQUIRE);
}

inline id peer_slot_owner(const ManagedPeerSlot& slot) {
    return __atomic_load_n(&slot.native_object, __ATOMIC_ACQUIRE);
}
