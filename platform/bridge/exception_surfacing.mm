// Surfaces a pending managed exception to the native caller in the configured way.
#import <Foundation/NSException.h>
#import <Foundation/NSString.h>

#include <stdlib.h>

#include <string>

#include <mono/metadata/class.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/diagnostic_line.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Exported by Mono but declared in no public header: the explicit form of the transitions that
// Mono's own API entry points make around managed work.
extern "C" void* mono_threads_enter_gc_unsafe_region(void** stackdata);

namespace {

std::string to_utf8(MonoString* text) {
    if (text == nullptr) return std::string();
    char* utf8 = mono_string_to_utf8(text);
    std::string copy = utf8 ? utf8 : "";
    mono_free(utf8);
    return copy;
}

std::string type_full_name(MonoObject* exception) {
    MonoClass* klass = mono_object_get_class(exception);
    const std::string name_space = mono_class_get_namespace(klass);
    return name_space.empty() ? mono_class_get_name(klass) : name_space + "." + mono_class_get_name(klass);
}

std::string exception_message(MonoObject* exception) {
    MonoProperty* property = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
    MonoMethod* getter = mono_object_get_virtual_method(exception, mono_property_get_get_method(property));
    MonoObject* thrown = nullptr;
    MonoObject* message = mono_runtime_invoke(getter, exception, nullptr, &thrown);
    return thrown ? std::string("(the exception's message could not be read)")
                  : to_utf8(reinterpret_cast<MonoString*>(message));
}

std::string exception_description(MonoObject* exception) {
    MonoObject* thrown = nullptr;
    MonoString* text = mono_object_to_string(exception, &thrown);
    return thrown ? type_full_name(exception) + ": " + exception_message(exception) : to_utf8(text);
}

[[noreturn]] void throw_objc_exception(MonoObject* exception) {
    NSString* name = [NSString stringWithUTF8String:type_full_name(exception).c_str()];
    NSString* reason = [NSString stringWithUTF8String:exception_message(exception).c_str()];
    @throw [[NSException alloc] initWithName:name reason:reason userInfo:nil];
}

[[noreturn]] void abort_for(MonoObject* exception) {
    // Called from native frames that may have left the runtime's cooperative state; formatting the
    // exception runs managed code, which needs it back. The region is never left: we abort.
    void* stackdata = nullptr;
    mono_threads_enter_gc_unsafe_region(&stackdata);
    bridge::write_diagnostic_line("Unhandled managed exception: " + exception_description(exception));
    abort();
}

}  // namespace

extern "C" void bridge_process_managed_exception_handle(uint32_t exception_gchandle) {
    if (exception_gchandle == 0) return;
    MonoObject* exception = mono_gchandle_get_target(exception_gchandle);
    mono_gchandle_free(exception_gchandle);
    if (exception == nullptr) {
        bridge::write_diagnostic_line("bridge: exception handle " + std::to_string(exception_gchandle) +
                                      " had no exception behind it");
        abort();
    }
    switch (marshal_managed_exception_mode) {
    case MANAGED_EXCEPTION_MODE_THROW_OBJC:
        throw_objc_exception(exception);
    case MANAGED_EXCEPTION_MODE_ABORT:
        abort_for(exception);
    case MANAGED_EXCEPTION_MODE_RAISE_MANAGED:
        break;
    default: {
        static bool reported = false;
        if (!reported) {
            reported = true;
            bridge::write_diagnostic_line("bridge: unknown managed-exception mode " +
                                          std::to_string(marshal_managed_exception_mode) +
                                          "; raising as a managed exception");
        }
        break;
    }
    }
#if defined(__SANITIZE_ADDRESS__)
    // The runtime unwinds the native frames without telling AddressSanitizer; clear their stale
    // poison now, or its next scan of this stack reports frames that no longer exist.
    __asan_handle_no_return();
#endif
    mono_raise_exception(reinterpret_cast<MonoException*>(exception));
    abort();  // mono_raise_exception does not return
}
