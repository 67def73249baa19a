// Direct access to the native-handle and flags fields of managed NSObject peers.
#pragma once

#include <stdint.h>

#include <mono/metadata/object.h>

namespace bridge {

constexpr uint8_t kPeerFlagNativeFirst = 0x02;
constexpr uint8_t kPeerFlagHasManagedRef = 0x20;

// True when `managed` is an instance of Foundation.NSObject (or of a subclass).
bool is_nsobject_peer(MonoObject* managed);
uint8_t peer_flags(MonoObject* managed);

}  // namespace bridge
