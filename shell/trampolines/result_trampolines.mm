// Trampolines that hand a managed result back: conformsToProtocol:'s BOOL and an outlet's object.
#include "trampolines.h"
#include "trampoline_frame.h"

#include <mutex>

#include "bridge/framework_peer_lock.h"
#include "objc_send/objc_send.h"

namespace {

// The caller gets the native object without owning it; `managed` stays referenced until the
// native object has been retained and autoreleased. The retain runs under the framework-peer
// lock so that no collection sees it half done; a retain runs no managed code, so the guard
// cannot be unwound past.
id native_object_for_caller(MonoObject* managed) {
    id native = bridge_get_native_handle(managed);
    {
        const std::lock_guard guard(bridge::framework_peer_lock);
        objc_send<id>(native, @selector(retain));
    }
    objc_send<id>(native, @selector(autorelease));
    dummy_use(managed);
    return native;
}

}  // namespace

extern "C" {

signed char native_to_managed_trampoline_5(id self, SEL sel, MonoMethod** managed_method, void* protocol,
                                           MethodDefReference token) {
    signed char result = 0;
    void* protocol_copy = protocol;
    shell::TrampolineFrame frame(self, sel, managed_method);
    if (frame.enter(token)) {
        // A value argument travels through the address of its value.
        shell::ArgumentArray<1> arguments;
        arguments.slots[0] = &protocol_copy;
        MonoObject* boxed = frame.invoke(arguments.data());
        // A boolean method always answers with a box; never unbox a missing one.
        if (boxed != nullptr) result = *static_cast<signed char*>(mono_object_unbox(boxed));
    }
    frame.report();
    return result;
}

id native_to_managed_trampoline_31(id self, SEL sel, MonoMethod** managed_method, MethodDefReference token) {
    id result = nil;
    shell::TrampolineFrame frame(self, sel, managed_method);
    shell::ArgumentArray<0> no_arguments;
    if (frame.enter(token)) {
        MonoObject* managed = frame.invoke(no_arguments.data());
        if (managed != nullptr) result = native_object_for_caller(managed);
    }
    frame.report();
    return result;
}

}  // extern "C"
