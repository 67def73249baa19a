// The four slot methods that every class with a ManagedPeerSlot carries: the bridge finds the
// slot through getGCHandle / setGCHandle: and counts references through retain / release.
// `.cxx_destruct`, the fifth, comes from ManagedPeerSlot's destructor.
#pragma once

#include <stdint.h>

#include "bridge/bridge.h"
#include "bridge/managed_peer_slot.h"

// `release` is declared without `oneway` so that it encodes as "v16@0:8".
#define MANAGED_PEER_SLOT_DECLARATIONS \
    -(void)release;                    \
    -(id)retain;                       \
    -(int32_t)getGCHandle;             \
    -(void)setGCHandle:(int32_t)word;

// The runtime lists a class's methods last-defined first, so these come last in each
// @implementation and head its method list: release, retain, getGCHandle, setGCHandle:.
#define MANAGED_PEER_SLOT_METHODS                                                          \
    -(void)setGCHandle:(int32_t)word { peer_slot_store(__monoObjectGCHandle, word, self); } \
    -(int32_t)getGCHandle { return peer_slot_word(__monoObjectGCHandle); }                  \
    -(id)retain { return bridge_retain_trampoline(self, _cmd); }                            \
    -(void)release { bridge_release_trampoline(self, _cmd); }
