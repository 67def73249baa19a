// The process the trampoline benchmarks run in: the real start-up hook and registration table,
// Mono on the fixture application assembly (whose methods only record their call), and the
// native instances and arguments that the benchmarks send messages to.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <mono/metadata/object.h>
#include <objc/objc.h>

#include "bridge/bridge.h"

namespace bench {

// Starts the host once; aborts with a clear message when something it needs is missing.
void start_bench_host();

bool has_display();

// The managed method a token reference names, resolved as a trampoline resolves it.
MonoMethod* resolve_method(MethodDefReference token);

// The instance's managed peer as the trampolines find it; aborts when there is none.
MonoObject* managed_peer(id instance);

// Keeps a managed object alive and in place for the rest of the process, so that a pointer to it
// may be stored where the collector does not look.
void keep_alive_pinned(MonoObject* managed);

// Runtime.ManagedPeerLookups: how often the bridge had to ask managed code for a peer.
int64_t managed_peer_lookups();

// KestavoFixture.CallLog.Count(call).
int64_t recorded_calls(const char* call);

// Invokes without an exception slot, as the trampolines do; the benchmarks' bare baseline.
inline MonoObject* bare_invoke(MonoMethod* method, MonoObject* receiver, void** arguments) {
    return mono_runtime_invoke(method, receiver, arguments, nullptr);
}

// The five arguments of a navigation decision, native.
struct NavigationArguments {
    id web_view;
    id action_information;
    id request;
    id frame;
    id listener;
};

// New native objects, none of which has a managed peer yet; `web_view` may be shared.
NavigationArguments new_navigation_arguments(id web_view);
void release_navigation_arguments(const NavigationArguments& arguments, bool including_web_view);

}  // namespace bench
