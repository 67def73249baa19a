// The receiver check and the 8027 exception it raises.
#include <stdio.h>

#include <string>

#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>
#include <mono/utils/mono-publib.h>
#include <objc/runtime.h>

#include "bridge/bridge.h"
#include "internal/managed_runtime.h"
#include "internal/marshal_failure.h"

namespace bridge {
namespace {

// Arguments in order: object pointer, class name, managed type name, selector, method name; both
// snprintf calls must pass them in this order.
constexpr const char* kMarshalFailureFormat =
    "Failed to marshal the Objective-C object %p (type: %s). Could not find an existing managed "
    "instance for this object, nor was it possible to create a new managed instance (because the "
    "type '%s' does not have a constructor that takes one IntPtr argument).\n"
    "Additional information:\n\tSelector: %s\n\tMethod: %s\n";

// A null name (no class, as for a nil receiver) reads "nil", like the class name.
std::string utf8_of(MonoString* text) {
    if (text == nullptr) return "nil";
    char* utf8 = mono_string_to_utf8(text);
    std::string copy = utf8 ? utf8 : "";
    mono_free(utf8);
    return copy;
}

// The managed type registered for the object's class (found by the managed runtime).
bool registered_type_name(id object, std::string* name, uint32_t* exception_gchandle) {
    // A nil object still asks the managed runtime, with Nil as the class.
    Class klass = object ? object_getClass(object) : Nil;
    void* args[] = {&klass};
    MonoObject* result =
        invoke_managed(managed_runtime().get_registered_type_name, nullptr, args, exception_gchandle);
    // A managed exception stays in the handle for the caller, and `name` is left untouched.
    if (*exception_gchandle != 0) return false;
    *name = utf8_of(reinterpret_cast<MonoString*>(result));
    return true;
}

std::string method_full_name(MonoMethod* method) {
    if (method == nullptr) return "(null)";
    // The `true` asks for the signature as well as the name.
    char* name = mono_method_full_name(method, true);
    std::string copy = name ? name : "(null)";
    mono_free(name);
    return copy;
}

}  // namespace

// Uses the Mono name of `type` when one is given; otherwise it asks the managed runtime for the
// registered type, and if that throws, that exception is reported instead of 8027.
void report_marshal_failure(id object, MonoType* type, SEL sel, MonoMethod* method,
                            uint32_t* exception_gchandle) {
    std::string type_name;
    if (type != nullptr) {
        char* name = mono_type_get_name(type);
        type_name = name ? name : "nil";
        mono_free(name);
    } else if (!registered_type_name(object, &type_name, exception_gchandle)) {
        return;
    }
    const char* class_name = object ? object_getClassName(object) : "nil";
    const char* selector_name = sel ? sel_getName(sel) : "(null)";
    const std::string method_name = method_full_name(method);
    // The first call writes nothing and only measures the message; one more byte is then allocated
    // for snprintf's terminator.
    const int length = snprintf(nullptr, 0, kMarshalFailureFormat, static_cast<void*>(object), class_name,
                                type_name.c_str(), selector_name, method_name.c_str());
    std::string message(static_cast<size_t>(length) + 1, '\0');
    snprintf(&message[0], message.size(), kMarshalFailureFormat, static_cast<void*>(object), class_name,
             type_name.c_str(), selector_name, method_name.c_str());
    // Drops the terminator so the string holds only the message.
    message.resize(static_cast<size_t>(length));
    *exception_gchandle = new_runtime_exception_handle(kMarshalFailureCode, message.c_str());
}

}  // namespace bridge

extern "C" void bridge_check_collected_peer(MonoObject* managed, SEL sel, id self, MonoMethod* method,
                                            uint32_t* exception_gchandle) {
    // A live peer needs no check, and the exception handle is left as is.
    if (managed != nullptr) return;
    bridge::report_marshal_failure(self, nullptr, sel, method, exception_gchandle);
}
