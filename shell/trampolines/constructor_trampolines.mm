// Constructor trampolines: bind a new managed object to a natively created instance, or tell
// the caller to send the message on to its superclass when managed code created the instance.
#include "trampolines.h"
#include "trampoline_frame.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/loader.h>

namespace {

// The flags byte of a managed object that native code created first.
constexpr uint8_t NATIVE_FIRST_PEER_FLAGS = 2;

// Steps before the peer test: attach, then ask whether a managed object exists already.
// Returns true when the native-first road goes on.
bool begin_construction(shell::TrampolineFrame& frame, bool* call_super) {
    frame.attach();
    bool has_peer = false;
    if (!frame.has_managed_peer(&has_peer)) return false;
    if (has_peer) {
        *call_super = true;
        return false;
    }
    return true;
}

// Create, bind, invoke the managed constructor and record the managed reference.
void construct_managed_peer(shell::TrampolineFrame& frame, void** arguments) {
    MonoDomain* domain = mono_domain_get();
    MonoClass* managed_class = mono_method_get_class(frame.method());
    MonoObject* managed = mono_object_new(domain, managed_class);
    // A class that cannot be set up yields no object: nothing to bind or run.
    if (managed == nullptr) return;
    bridge_set_native_handle(managed, frame.self());
    bridge_set_peer_flags(managed, NATIVE_FIRST_PEER_FLAGS);
    frame.invoke_on(managed, arguments);
    bridge_create_managed_ref(frame.self(), managed, true);
}

}  // namespace

extern "C" {

id native_to_managed_trampoline_1(id self, SEL sel, MonoMethod** managed_method, bool* call_super,
                                  MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    shell::ArgumentArray<0> no_arguments;
    if (begin_construction(frame, call_super) && frame.resolve_method(token)) {
        construct_managed_peer(frame, no_arguments.data());
    }
    frame.report();
    return self;
}

id native_to_managed_trampoline_33(id self, SEL sel, MonoMethod** managed_method, NSCoder* coder,
                                   bool* call_super, MethodDefReference token) {
    shell::TrampolineFrame frame(self, sel, managed_method);
    shell::ArgumentArray<1> arguments;
    if (begin_construction(frame, call_super) && frame.resolve_method(token) &&
        frame.convert_object(coder, 0, &arguments.slots[0])) {
        construct_managed_peer(frame, arguments.data());
    }
    frame.report();
    return self;
}

}  // extern "C"
