// Handle words of native objects: the slot of a user type, or the framework-peer table.
#import <Foundation/NSObject.h>

#include <mutex>

#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/locks.h"
#include "internal/peer_handles.h"
#include "internal/pointer_word_map.h"
#include "objc_send/objc_send.h"

// Objects without a slot answer 0: their handles live in the bridge's table. There is no
// default setGCHandle:, because answering it is how a class without a table row shows a slot.
@interface NSObject (BridgePeerHandle)
- (int)getGCHandle;
@end

@implementation NSObject (BridgePeerHandle)
- (int)getGCHandle {
    return 0;
}
@end

namespace bridge {
namespace {

// Serialises the table's writers; readers take no lock. Why it is not the framework-peer lock:
// internal/locks.h.
std::mutex& framework_table_mutex() {
    static std::mutex mutex;
    return mutex;
}

PointerWordMap& framework_table() {
    static auto* table = new PointerWordMap();
    return *table;
}

SEL get_gc_handle_selector() {
    static SEL sel = sel_registerName("getGCHandle");
    return sel;
}

SEL set_gc_handle_selector() {
    static SEL sel = sel_registerName("setGCHandle:");
    return sel;
}

}  // namespace

int32_t slot_word(id object) {
    return objc_send<int32_t>(object, get_gc_handle_selector());
}

void set_slot_word(id object, int32_t word) {
    objc_send<void, int32_t>(object, set_gc_handle_selector(), word);
}

uint32_t peer_handle_word(id object) {
    if (object == nil) return 0;
    if (bridge_is_user_type(object)) return static_cast<uint32_t>(slot_word(object));
    return framework_table().find(object);
}

MonoObject* peer_target(id object) {
    const uint32_t handle = peer_handle_word(object) & kHandleMask;
    return handle == 0 ? nullptr : mono_gchandle_get_target(handle);
}

void framework_table_store(id object, uint32_t weak_handle) {
    uint32_t replaced = 0;
    {
        const std::lock_guard guard(framework_table_mutex());
        replaced = framework_table().store(object, weak_handle | kHandleWeak | kHandleManagedRef) & kHandleMask;
    }
    if (replaced != 0) mono_gchandle_free(replaced);
}

void framework_table_remove(id object, MonoObject* managed) {
    uint32_t removed = 0;
    {
        const std::lock_guard guard(framework_table_mutex());
        const uint32_t word = framework_table().find(object);
        if (word == 0) return;
        MonoObject* target = mono_gchandle_get_target(word & kHandleMask);
        if (target != nullptr && target != managed) return;  // a newer peer took its place
        removed = framework_table().remove(object) & kHandleMask;
    }
    mono_gchandle_free(removed);
}

}  // namespace bridge
