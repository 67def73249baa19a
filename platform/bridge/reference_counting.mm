// retain and release of instances with a ManagedPeerSlot: the managed peer's handle is strong
// while native code holds the instance too, and weak when only the managed peer holds it.
#import <Foundation/NSObject.h>

#include <mutex>

#include <mono/jit/jit.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>
#include <objc/runtime.h>

#include "bridge/bridge.h"
#include "internal/locks.h"
#include "internal/peer_handles.h"
#include "internal/recursive_lock.h"
#include "objc_send/objc_send.h"

namespace {

// What it guards and where it nests: internal/locks.h.
bridge::RecursiveLock reference_count_lock;

enum class HandleKind { strong, weak };

void switch_handle_locked(id self, HandleKind wanted) {
    const uint32_t word = static_cast<uint32_t>(bridge::slot_word(self));
    const uint32_t handle = word & bridge::kHandleMask;
    if (handle == 0) return;
    const bool is_weak = (word & bridge::kHandleWeak) != 0;
    if (is_weak == (wanted == HandleKind::weak)) return;
    mono_jit_thread_attach(nullptr);
    MonoObject* peer = mono_gchandle_get_target(handle);
    const uint32_t replacement =
        wanted == HandleKind::weak ? mono_gchandle_new_weakref(peer, true) : mono_gchandle_new(peer, false);
    mono_gchandle_free(handle);
    const uint32_t flags = bridge::kHandleManagedRef | (wanted == HandleKind::weak ? bridge::kHandleWeak : 0);
    bridge::set_slot_word(self, static_cast<int32_t>(replacement | flags));
}

// The implementation of `sel` in the first class above the instance's own whose implementation
// differs from the one the instance answers with: it skips every class that shares this
// trampoline. Nil when no class above differs.
IMP inherited_implementation(id self, SEL sel) {
    Class klass = object_getClass(self);
    IMP own = class_getMethodImplementation(klass, sel);
    for (Class super_class = class_getSuperclass(klass); super_class != Nil;
         super_class = class_getSuperclass(super_class)) {
        IMP inherited = class_getMethodImplementation(super_class, sel);
        if (inherited != own) return inherited;
    }
    return nullptr;
}

// A message to the superclass side. The walk above has already found the implementation that
// objc_msgSendSuper would look up again, so it is called directly: this runs on every retain and
// release of an application instance.
template <typename R>
R send_inherited(id self, SEL sel) {
    if (IMP inherited = inherited_implementation(self, sel)) {
        return reinterpret_cast<R (*)(id, SEL)>(reinterpret_cast<void (*)(void)>(inherited))(self, sel);
    }
    struct objc_super super_record = {self, Nil};
    return objc_send_super<R>(&super_record, sel);
}

}  // namespace

extern "C" id bridge_retain_trampoline(id self, SEL sel) {
    {
        const std::lock_guard guard(reference_count_lock);
        switch_handle_locked(self, HandleKind::strong);
    }
    return send_inherited<id>(self, sel);
}

extern "C" void bridge_release_trampoline(id self, SEL sel) {
    bool switch_requested = false;
    {
        const std::lock_guard guard(reference_count_lock);
        if (static_cast<uint32_t>(objc_send<NSUInteger>(self, @selector(retainCount))) == 2) {
            if (static_cast<uint32_t>(bridge::slot_word(self)) & bridge::kHandleManagedRef) {
                switch_handle_locked(self, HandleKind::weak);
                switch_requested = true;
            }
        }
    }
    send_inherited<void>(self, sel);  // may deallocate self: nothing below touches it
    if (switch_requested) mono_thread_detach_if_exiting();
}
