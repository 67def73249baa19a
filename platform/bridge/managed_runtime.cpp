// Finds the managed runtime's entry points in the platform binding and calls them.
#include <stdlib.h>

#include <atomic>
#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

#include "internal/diagnostic_line.h"
#include "internal/managed_runtime.h"
#include "internal/peer_icalls.h"

namespace bridge {
namespace {

// The assembly is only looked up among those already loaded; nothing here loads it.
constexpr const char* kBindingAssembly = "PlatformBinding";

// Null when the runtime has no root domain yet or the assembly is not loaded. The name made for
// the query is freed before the answer is returned.
MonoImage* loaded_binding_image() {
    if (mono_get_root_domain() == nullptr) return nullptr;
    MonoAssemblyName* name = mono_assembly_name_new(kBindingAssembly);
    if (name == nullptr) return nullptr;
    MonoAssembly* assembly = mono_assembly_loaded(name);
    mono_assembly_name_free(name);
    return assembly ? mono_assembly_get_image(assembly) : nullptr;
}

// Every missing class or method is fatal: the process aborts after naming it on standard error.
[[noreturn]] void missing(const char* what) {
    write_diagnostic_line(std::string("bridge: the platform binding lacks ") + what);
    abort();
}

MonoClass* required_class(MonoImage* image, const char* name_space, const char* name) {
    MonoClass* klass = mono_class_from_name(image, name_space, name);
    if (klass == nullptr) missing(name);
    return klass;
}

// Matches by name and parameter count, so the counts in look_up must equal the managed
// declarations' (4 for FindOrCreatePeerOfType, for example).
MonoMethod* required_method(MonoClass* klass, const char* name, int parameter_count) {
    MonoMethod* method = mono_class_get_method_from_name(klass, name, parameter_count);
    if (method == nullptr) missing(name);
    return method;
}

// Runs once, from managed_runtime's static. The runtime class is checked first, then the internal
// calls are registered, then the rest is resolved.
ManagedRuntime look_up() {
    MonoImage* image = loaded_binding_image();
    if (image == nullptr) {
        write_diagnostic_line(std::string("bridge: used before the managed runtime loaded ") + kBindingAssembly +
                              " and initialised the bridge");
        abort();
    }
    MonoClass* runtime = required_class(image, "Kestavo.Bridging", "Runtime");
    // Before any managed method that makes them can be compiled.
    register_peer_icalls();
    // Braced-list elements are evaluated left to right, so a missing NSObject class is reported
    // before any missing method. The order must follow ManagedRuntime's field order.
    return ManagedRuntime{
        image,
        runtime,
        required_class(image, "Foundation", "NSObject"),
        required_method(runtime, "FindOrCreatePeer", 1),
        required_method(runtime, "FindOrCreatePeerOfType", 4),
        required_method(runtime, "GetMethodFromToken", 1),
        required_method(runtime, "GetMethodHandle", 1),
        required_method(runtime, "GetRegisteredTypeName", 1),
        required_method(runtime, "CreateRuntimeException", 2),
        required_method(runtime, "UnregisterNSObject", 2),
    };
}

}  // namespace

// Concurrent first callers wait for the one lookup. Because look_up aborts on failure, every
// caller that returns gets a fully filled struct.
const ManagedRuntime& managed_runtime() {
    static const ManagedRuntime runtime = look_up();
    return runtime;
}

// Unlike managed_runtime this never aborts: it probes the loaded assemblies on each call until the
// binding appears, and then answers true without probing again.
bool managed_runtime_available() {
    static std::atomic<bool> available{false};  // once true, stays true: assemblies are never unloaded here
    if (!available.load(std::memory_order_acquire) && loaded_binding_image() != nullptr) {
        available.store(true, std::memory_order_release);
    }
    return available.load(std::memory_order_acquire);
}

// An exception becomes an unpinned handle the caller must free, and the result is null. When
// nothing is thrown, *exception_gchandle is left untouched, so callers start it at 0.
MonoObject* invoke_managed(MonoMethod* method, void* receiver, void** args, uint32_t* exception_gchandle) {
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, receiver, args, &exception);
    if (exception != nullptr) {
        *exception_gchandle = mono_gchandle_new(exception, false);
        return nullptr;
    }
    return result;
}

// The int code is passed by address and the string as an object, as mono_runtime_invoke expects.
// Either way the caller gets a handle to free: the new exception, or what CreateRuntimeException
// threw.
uint32_t new_runtime_exception_handle(int32_t code, const char* message) {
    uint32_t exception_gchandle = 0;
    void* args[] = {&code, mono_string_new(mono_domain_get(), message)};
    MonoObject* created = invoke_managed(managed_runtime().create_runtime_exception, nullptr, args,
                                         &exception_gchandle);
    if (exception_gchandle != 0) return exception_gchandle;
    return mono_gchandle_new(created, false);
}

}  // namespace bridge
