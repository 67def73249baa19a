/*
 * Defines the Mono embedding and bridge functions the shell calls so that each appends a Call to
 * one process-wide Recorder and answers from its Script. A Call holds the name, the argument
 * words, the selector name and the text. A test calls reset(), sets Script fields for the answers
 * it wants, lists per-operation failures in script.failures with the exception handle to hand
 * back, then reads names() or calls_named() in recording order. The retain and release trampolines
 * still forward the message, to the first superclass with a different implementation.
 */
#include "recording_bridge.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include "bridge/managed_peer_slot.h"
#include "objc_send/objc_send.h"

namespace double_bridge {

// A function-local static, built on first use and shared by every double for the rest of the
// process.
Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// Restoring the default Script, and not just clearing calls, keeps one test's answers and failures
// from reaching the next.
void reset() {
    recorder().calls.clear();
    recorder().script = Script{};
}

// Subtracts 0x7000 from the type's word, so a type whose word is 0x7000 plus an index maps back to
// that index; for example, 0x7002 gives 2.
int32_t index_of_parameter_type(MonoType* type) { return static_cast<int32_t>(word(type) - 0x7000); }

std::vector<std::string> Recorder::names() const {
    std::vector<std::string> result;
    for (const Call& call : calls) result.push_back(call.name);
    return result;
}

// Returns pointers to the recorded calls rather than copies, so they dangle once reset() clears
// calls.
std::vector<const Call*> Recorder::calls_named(const std::string& name) const {
    std::vector<const Call*> result;
    for (const Call& call : calls) {
        if (call.name == name) result.push_back(&call);
    }
    return result;
}

}  // namespace double_bridge

using namespace double_bridge;

namespace {

// Records "(null)" for a missing selector, so the call still has a comparable name.
std::string name_of(SEL sel) { return sel ? sel_getName(sel) : "(null)"; }

// Sets the scripted handle of `operation`; true when it failed.
bool fail_if_scripted(const char* operation, uint32_t* exception_gchandle) {
    // Only operations named in failures fail; for any other, *exception_gchandle is left as the
    // caller set it.
    const auto& failures = recorder().script.failures;
    auto found = failures.find(operation);
    if (found == failures.end()) return false;
    *exception_gchandle = found->second;
    return true;
}

// The first class above the object's own whose implementation of `sel` differs.
Class inherited_implementation_class(id self, SEL sel) {
    // Walks up from the object's own class past every class sharing its implementation. Starting
    // at the direct superclass could find this same trampoline again, when that superclass only
    // inherits it, and recurse. The walk gives Nil if no class differs.
    Class own_class = object_getClass(self);
    IMP own = class_getMethodImplementation(own_class, sel);
    Class candidate = class_getSuperclass(own_class);
    while (candidate != Nil && class_getMethodImplementation(candidate, sel) == own) {
        candidate = class_getSuperclass(candidate);
    }
    return candidate;
}

}  // namespace

extern "C" {

MonoDomain* mono_jit_thread_attach(MonoDomain* domain) {
    recorder().record({"mono_jit_thread_attach", {word(domain)}, {}, {}});
    return nullptr;
}

MonoDomain* mono_domain_get(void) {
    recorder().record({"mono_domain_get", {}, {}, {}});
    return recorder().script.domain;
}

MonoClass* mono_method_get_class(MonoMethod* method) {
    recorder().record({"mono_method_get_class", {word(method)}, {}, {}});
    return recorder().script.managed_class;
}

MonoObject* mono_object_new(MonoDomain* domain, MonoClass* klass) {
    recorder().record({"mono_object_new", {word(domain), word(klass)}, {}, {}});
    return recorder().script.new_object;
}

MonoObject* mono_runtime_invoke(MonoMethod* method, void* obj, void** params, MonoObject** exc) {
    recorder().record({"mono_runtime_invoke", {word(method), word(obj), word(params), word(exc)}, {}, {}});
    // on_invoke sees the parameter array before the result is returned, so a test can inspect the
    // arguments or write through them.
    if (recorder().script.on_invoke) recorder().script.on_invoke(params);
    return recorder().script.invoke_result;
}

void* mono_object_unbox(MonoObject* obj) {
    recorder().record({"mono_object_unbox", {word(obj)}, {}, {}});
    // The returned pointer is the recorder's own box, valid after the call, but the next unbox
    // overwrites it with the then-current boxed_value.
    recorder().box[0] = recorder().script.boxed_value;
    return recorder().box;
}

MonoString* mono_string_new(MonoDomain* domain, const char* text) {
    recorder().record({"mono_string_new", {word(domain)}, {}, text});
    return recorder().script.new_string;
}

bool bridge_has_managed_peer(id self, uint32_t* exception_gchandle) {
    recorder().record({"bridge_has_managed_peer", {word(self)}, {}, {}});
    // The scripted handle is written, but the scripted answer is still returned either way.
    fail_if_scripted("bridge_has_managed_peer", exception_gchandle);
    return recorder().script.has_managed_peer;
}

void bridge_create_managed_ref(id self, MonoObject* managed, bool retain) {
    recorder().record({"bridge_create_managed_ref", {word(self), word(managed), retain}, {}, {}});
}

void bridge_set_native_handle(MonoObject* managed, id native) {
    recorder().record({"bridge_set_native_handle", {word(managed), word(native)}, {}, {}});
}

void bridge_set_peer_flags(MonoObject* managed, uint8_t flags) {
    recorder().record({"bridge_set_peer_flags", {word(managed), flags}, {}, {}});
}

id bridge_get_native_handle(MonoObject* managed) {
    recorder().record({"bridge_get_native_handle", {word(managed)}, {}, {}});
    return recorder().script.native_handle;
}

MonoObject* bridge_method_from_token(MethodDefReference token, uint32_t* exception_gchandle) {
    recorder().record({"bridge_method_from_token", {token.packed}, {}, {}});
    // A scripted failure returns null, and the caller is expected to read the handle instead.
    if (fail_if_scripted("bridge_method_from_token", exception_gchandle)) return nullptr;
    return recorder().script.reflection_method;
}

MonoMethod* bridge_method_of_reflection(MonoObject* reflection_method) {
    recorder().record({"bridge_method_of_reflection", {word(reflection_method)}, {}, {}});
    return recorder().script.method;
}

MonoObject* bridge_get_managed_object_fast(id self, uint32_t* exception_gchandle) {
    recorder().record({"bridge_get_managed_object_fast", {word(self)}, {}, {}});
    if (fail_if_scripted("bridge_get_managed_object_fast", exception_gchandle)) return nullptr;
    return recorder().script.managed_receiver;
}

void bridge_check_collected_peer(MonoObject* managed, SEL sel, id self, MonoMethod* method,
                                 uint32_t* exception_gchandle) {
    recorder().record({"bridge_check_collected_peer", {word(managed), word(self), word(method)}, name_of(sel), {}});
    if (fail_if_scripted("bridge_check_collected_peer", exception_gchandle)) return;
    // Without a scripted failure, a null managed object sets COLLECTED_PEER_HANDLE, so a test can
    // follow the shell's path for a collected peer.
    if (managed == nullptr) *exception_gchandle = COLLECTED_PEER_HANDLE;
}

MonoType* bridge_get_parameter_type(MonoMethod* method, int32_t index) {
    recorder().record({"bridge_get_parameter_type", {word(method), static_cast<uintptr_t>(index)}, {}, {}});
    return parameter_type(index);
}

MonoObject* bridge_get_managed_peer_of_type(id native, bool owns, MonoType* type, int32_t* created, SEL sel,
                                            MonoMethod* method, uint32_t* exception_gchandle) {
    recorder().record({"bridge_get_managed_peer_of_type",
                       {word(native), owns, word(type), word(created), word(method)},
                       name_of(sel),
                       {}});
    // Conversion fails only when the parameter's index equals fail_conversion_at and a failure is
    // also scripted for this operation. Otherwise *created is set to 0 and the scripted argument
    // for that index is returned.
    int32_t index = index_of_parameter_type(type);
    if (index == recorder().script.fail_conversion_at &&
        fail_if_scripted("bridge_get_managed_peer_of_type", exception_gchandle)) {
        return nullptr;
    }
    *created = 0;
    return managed_argument(index);
}

void bridge_peer_lock(void) { recorder().record({"bridge_peer_lock", {}, {}, {}}); }

void bridge_peer_unlock(void) { recorder().record({"bridge_peer_unlock", {}, {}, {}}); }

// The real one never returns for a pending handle; the double returns so tests can look on.
void bridge_process_managed_exception_handle(uint32_t exception_gchandle) {
    recorder().record({"bridge_process_managed_exception_handle", {exception_gchandle}, {}, {}});
}

id bridge_retain_trampoline(id self, SEL sel) {
    recorder().record({"bridge_retain_trampoline", {word(self)}, name_of(sel), {}});
    // Sending to super from the found class runs the inherited retain instead of this double
    // again.
    struct objc_super inherited = {self, inherited_implementation_class(self, sel)};
    return objc_send_super<id>(&inherited, sel);
}

void bridge_release_trampoline(id self, SEL sel) {
    recorder().record({"bridge_release_trampoline", {word(self)}, name_of(sel), {}});
    struct objc_super inherited = {self, inherited_implementation_class(self, sel)};
    objc_send_super<void>(&inherited, sel);
}

// Records the slot and what it held, then clears it as the bridge does.
void peer_slot_release(struct ManagedPeerSlot* slot) {
    recorder().record({"peer_slot_release",
                       {word(slot), word(slot->native_object), static_cast<uint32_t>(slot->gc_handle)},
                       {},
                       {}});
    // Both fields are cleared only after their old values are recorded, so a test can see what the
    // slot held.
    slot->native_object = nil;
    slot->gc_handle = 0;
}

// Trampoline 31 keeps its managed result alive up to this call.
void dummy_use(void* value) { recorder().record({"dummy_use", {word(value)}, {}, {}}); }

}  // extern "C"
