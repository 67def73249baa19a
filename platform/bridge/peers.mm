// Managed peers of native objects: finding, creating and recording them.
#import <Foundation/NSAutoreleasePool.h>
#import <Foundation/NSObject.h>
#import <Foundation/NSThread.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/insert_only_cache.h"
#include "internal/managed_object_fields.h"
#include "internal/managed_runtime.h"
#include "internal/marshal_failure.h"
#include "internal/peer_handles.h"
#include "internal/peer_icalls.h"
#include "objc_send/objc_send.h"

namespace {

uint32_t retain_count_low_bits(id object) {
    return static_cast<uint32_t>(objc_send<NSUInteger>(object, @selector(retainCount)));
}

struct TypeClass {
    MonoType* key;
    MonoClass* klass;
};

// The class of a parameter type, asked of the runtime once per type: trampolines convert their
// arguments on every call, and each question to the runtime costs a thread-state transition.
MonoClass* class_of_type(MonoType* type) {
    static bridge::InsertOnlyCache<MonoType*, TypeClass> cache;
    if (type == nullptr) return mono_class_from_mono_type(type);
    const TypeClass* entry =
        cache.find_or_add(type, [](MonoType* key) { return new TypeClass{key, mono_class_from_mono_type(key)}; });
    return entry != nullptr ? entry->klass : mono_class_from_mono_type(type);
}

// Whether instances of a class pass the test for a parameter's class. The answer never changes
// for a pair, and mono_object_isinst costs two memory barriers (it pushes a handle) on every
// converted argument; only passing pairs are kept, a failing test leads to the slow path anyway.
struct TypeTestKey {
    MonoVTable* vtable;
    MonoClass* klass;
    bool operator==(const TypeTestKey& other) const { return vtable == other.vtable && klass == other.klass; }
};

uint64_t cache_hash(const TypeTestKey& key) {
    return bridge::cache_hash(key.vtable) ^ (bridge::cache_hash(key.klass) >> 7);
}

struct PassedTypeTest {
    TypeTestKey key;
};

bool is_instance_of(MonoObject* object, MonoClass* klass) {
    static bridge::InsertOnlyCache<TypeTestKey, PassedTypeTest> passed;
    if (klass == nullptr) return mono_object_isinst(object, klass) != nullptr;
    const TypeTestKey key{object->vtable, klass};
    if (passed.find_or_add(key, [object](const TypeTestKey& k) {
            return mono_object_isinst(object, k.klass) != nullptr ? new PassedTypeTest{k} : nullptr;
        }) != nullptr) {
        return true;
    }
    return mono_object_isinst(object, klass) != nullptr;
}

}  // namespace

extern "C" bool bridge_has_managed_peer(id self, uint32_t*) {
    return bridge::peer_target(self) != nullptr;
}

extern "C" void bridge_create_managed_ref(id self, MonoObject* managed, bool retain) {
    bridge_set_peer_flags(managed, bridge::peer_flags(managed) | bridge::kPeerFlagHasManagedRef);
    if (bridge_is_user_type(self)) {
        const uint32_t word = static_cast<uint32_t>(bridge::slot_word(self));
        if ((word & bridge::kHandleMask) == 0) {
            // Weak while the managed reference is the only one, so the pair can be collected.
            const bool weak = retain_count_low_bits(self) == 1;
            const uint32_t handle = weak ? mono_gchandle_new_weakref(managed, true) : mono_gchandle_new(managed, false);
            const uint32_t flags = bridge::kHandleManagedRef | (weak ? bridge::kHandleWeak : 0);
            bridge::set_slot_word(self, static_cast<int32_t>(handle | flags));
        }
    } else {
        bridge::framework_table_store(self, mono_gchandle_new_weakref(managed, false));
    }
    if (retain) objc_send<id>(self, @selector(retain));
}

extern "C" MonoObject* bridge_get_managed_object_fast(id self, uint32_t* exception_gchandle) {
    if (bridge_is_user_type(self)) {
        // A slot's handle answers alone, even when its target has been collected.
        const uint32_t handle = static_cast<uint32_t>(bridge::slot_word(self)) & bridge::kHandleMask;
        if (handle != 0) return mono_gchandle_get_target(handle);
    } else if (MonoObject* peer = bridge::peer_target(self)) {
        return peer;  // a framework peer that was collected is simply made again
    }
    void* args[] = {&self};
    return bridge::invoke_managed(bridge::managed_runtime().get_nsobject, nullptr, args, exception_gchandle);
}

extern "C" MonoObject* bridge_get_managed_peer_of_type(id native, bool owns, MonoType* type, int32_t* created,
                                                       SEL sel, MonoMethod* method,
                                                       uint32_t* exception_gchandle) {
    if (created != nullptr) *created = 0;
    MonoObject* existing = bridge::peer_target(native);
    if (existing != nullptr && is_instance_of(existing, class_of_type(type))) {
        return existing;
    }
    MonoReflectionType* reflection_type = mono_type_get_object(mono_domain_get(), type);
    uint8_t owns_flag = owns ? 1 : 0;
    uint8_t created_flag = 0;
    void* args[] = {&native, reflection_type, &owns_flag, &created_flag};
    MonoObject* peer = bridge::invoke_managed(bridge::managed_runtime().get_nsobject_of_type, nullptr, args,
                                              exception_gchandle);
    if (*exception_gchandle != 0) return nullptr;
    if (created != nullptr) *created = created_flag;
    if (peer == nullptr) bridge::report_marshal_failure(native, type, sel, method, exception_gchandle);
    return peer;
}

namespace bridge {

void release_managed_ref(id native, MonoObject* managed) {
    if (native == nil) return;
    if (bridge_is_user_type(native)) {
        const uint32_t word = static_cast<uint32_t>(slot_word(native));
        if (word & kHandleManagedRef) set_slot_word(native, static_cast<int32_t>(word & ~kHandleManagedRef));
    } else {
        framework_table_remove(native, managed);
    }
    // Often called by the finalizer thread, which is none of Foundation's threads and has no pool.
    GSRegisterCurrentThread();
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    objc_send<void>(native, @selector(release));
    [pool release];
}

}  // namespace bridge
