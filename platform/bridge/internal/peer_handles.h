// Where a native object's handle word lives: in its ManagedPeerSlot (user types, reached
// through getGCHandle / setGCHandle:) or in the bridge's table of framework peers.
#pragma once

#include <stdint.h>

#include <mono/metadata/object.h>
#include <objc/objc.h>

namespace bridge {

constexpr uint32_t kHandleMask = 0x3fffffffu;
constexpr uint32_t kHandleWeak = 0x40000000u;
constexpr uint32_t kHandleManagedRef = 0x80000000u;

// The handle word of `object`: the slot's word for a user type, else the table's entry (0 if none).
uint32_t peer_handle_word(id object);

// The managed peer behind the handle word, or null (no handle, or its target was collected).
MonoObject* peer_target(id object);

// Slot access through the handle selectors, sent with objc_msgSend.
int32_t slot_word(id object);
void set_slot_word(id object, int32_t word);

// The table of framework peers: weak handles keyed by the native pointer.
void framework_table_store(id object, uint32_t weak_handle);
// Removes the entry when its target is `managed` or has been collected; frees the removed handle.
void framework_table_remove(id object, MonoObject* managed);

}  // namespace bridge
