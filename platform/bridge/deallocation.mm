// The slot's destructor and the bridge's deallocation notice.
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include "bridge/bridge.h"
#include "internal/managed_runtime.h"
#include "internal/peer_handles.h"
#include "bridge/managed_peer_slot.h"

namespace {

void notify_deallocation(id native, uint32_t handle) {
    // An instance may die before the runtime exists; then it cannot have had a managed peer.
    if (mono_get_root_domain() == nullptr) return;
    mono_jit_thread_attach(nullptr);
    MonoObject* managed = handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
    if (handle != 0) {
        mono_gchandle_free(handle);
        bridge::set_slot_word(native, 0);
    }
    if (bridge::managed_runtime_available()) {
        uint32_t exception_gchandle = 0;
        void* args[] = {&native, managed};
        bridge::invoke_managed(bridge::managed_runtime().unregister_nsobject, nullptr, args, &exception_gchandle);
        bridge_process_managed_exception_handle(exception_gchandle);
    }
    mono_thread_detach_if_exiting();
}

}  // namespace

extern "C" void peer_slot_release(struct ManagedPeerSlot* slot) {
    notify_deallocation(peer_slot_owner(*slot), static_cast<uint32_t>(peer_slot_word(*slot)) & bridge::kHandleMask);
    // No other thread reaches an instance that is being destroyed.
    slot->native_object = nil;
    slot->gc_handle = 0;
}
