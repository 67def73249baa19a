// The native handle and the flags byte of a managed peer, read and written at their field
// offsets, found once, so that no managed code runs for them.
#include <stdlib.h>
#include <string.h>

#include <string>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/diagnostic_line.h"
#include "internal/managed_object_fields.h"
#include "internal/managed_runtime.h"

namespace bridge {
namespace {

// Byte offsets of NSObject's `handle` and `flags` fields, measured from the start of the managed
// object, as field_address adds them.
struct PeerFieldOffsets {
    uint32_t handle;
    uint32_t flags;
};

// A missing field aborts after one diagnostic line, so offsets() has no failure path for its
// callers to handle.
uint32_t field_offset(MonoClass* klass, const char* name) {
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    if (field == nullptr) {
        write_diagnostic_line(std::string("bridge: Foundation.NSObject has no field '") + name + "'");
        abort();
    }
    return mono_field_get_offset(field);
}

// The function-local static runs the lookup once, on the first field access, and later callers
// wait for it. It depends on managed_runtime(), which aborts when the binding is not loaded.
const PeerFieldOffsets& offsets() {
    static const PeerFieldOffsets cached = [] {
        MonoClass* nsobject = managed_runtime().nsobject_class;
        return PeerFieldOffsets{field_offset(nsobject, "handle"), field_offset(nsobject, "flags")};
    }();
    return cached;
}

// There is no null or type check: callers must pass a live NSObject peer.
char* field_address(MonoObject* managed, uint32_t offset) {
    return reinterpret_cast<char*>(managed) + offset;
}

}  // namespace

// Null answers false without reaching mono_object_isinst.
bool is_nsobject_peer(MonoObject* managed) {
    return managed != nullptr && mono_object_isinst(managed, managed_runtime().nsobject_class) != nullptr;
}

// The precondition is a non-null NSObject peer; it is not checked here.
uint8_t peer_flags(MonoObject* managed) {
    return static_cast<uint8_t>(*field_address(managed, offsets().flags));
}

}  // namespace bridge

// memcpy writes the pointer bytewise, so nothing depends on the field offset's alignment. Unlike
// the getter, this does not test the object's type.
extern "C" void bridge_set_native_handle(MonoObject* managed, id native) {
    memcpy(bridge::field_address(managed, bridge::offsets().handle), &native, sizeof native);
}

extern "C" void bridge_set_peer_flags(MonoObject* managed, uint8_t flags) {
    *bridge::field_address(managed, bridge::offsets().flags) = static_cast<char>(flags);
}

// Answers nil for null or non-NSObject objects instead of reading an unrelated field.
extern "C" id bridge_get_native_handle(MonoObject* managed) {
    if (!bridge::is_nsobject_peer(managed)) return nil;
    id native = nil;
    memcpy(&native, bridge::field_address(managed, bridge::offsets().handle), sizeof native);
    return native;
}
