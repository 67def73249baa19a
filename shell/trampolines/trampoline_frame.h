// The steps that every trampoline runs, in the frame's order. A step returns false once an
// exception handle is pending; the trampoline then skips to report(), its single exit.
//
// The unwinding rule. A managed exception raised by the method that invoke() runs, or raised
// again by report(), leaves the trampoline by unwinding its frames without running C++
// destructors. So nothing with a non-trivial destructor may be alive across invoke() or
// report(), in a trampoline body or in a helper that calls them: a lock guard would stay
// locked, a std::string would leak.
// The frame and the argument arrays are checked below to be trivially destructible; a guard
// belongs in a helper that returns before the next invoke() or report() (as the result
// trampolines' native_object_for_caller does with the framework-peer lock).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <type_traits>

#include <mono/jit/jit.h>
#include <mono/metadata/object.h>
#include <objc/objc.h>

#include "bridge/bridge.h"

namespace shell {

// The managed-method cache is shared between threads without a lock: every access moves the
// whole pointer at once, and racing writers store the same method.
inline MonoMethod* load_cached_method(MonoMethod* const* cache) {
    return __atomic_load_n(cache, __ATOMIC_RELAXED);
}

inline void store_cached_method(MonoMethod** cache, MonoMethod* method) {
    __atomic_store_n(cache, method, __ATOMIC_RELAXED);
}

// The arguments handed to mono_runtime_invoke, in the trampoline's own frame.
// data() holds the unwinding rule for every size a trampoline uses.
template <size_t N>
struct ArgumentArray {
    void* slots[N] = {};
    void** data() {
        static_assert(std::is_trivially_destructible_v<ArgumentArray>, "an exception unwinds past it");
        return slots;
    }
};

// A method without parameters still gets the address of an (empty) array.
template <>
struct ArgumentArray<0> {
    void** data() { return reinterpret_cast<void**>(this); }
};
static_assert(std::is_trivially_destructible_v<ArgumentArray<0>>, "an exception unwinds past it");

class TrampolineFrame {
public:
    // Reads the cache once: later steps test this value, not the cache.
    TrampolineFrame(id self, SEL sel, MonoMethod** cache)
        : self_(self), sel_(sel), cache_(cache), method_(load_cached_method(cache)) {}

    TrampolineFrame(const TrampolineFrame&) = delete;
    TrampolineFrame& operator=(const TrampolineFrame&) = delete;

    void attach() { mono_jit_thread_attach(nullptr); }

    // A nil receiver is left to check_receiver(), which reports it.
    bool find_receiver() {
        if (self_ == nil) return true;
        receiver_ = bridge_get_managed_object_fast(self_, &exception_);
        return exception_ == 0;
    }

    bool resolve_method(MethodDefReference token) {
        if (method_ != nullptr) return true;
        MonoObject* reflection_method = bridge_method_from_token(token, &exception_);
        if (exception_ != 0) return false;
        method_ = bridge_method_of_reflection(reflection_method);
        store_cached_method(cache_, method_);
        return true;
    }

    bool check_receiver() {
        bridge_check_collected_peer(receiver_, sel_, self_, method_, &exception_);
        return exception_ == 0;
    }

    // attach, find the receiver, resolve the method, check the receiver.
    bool enter(MethodDefReference token) {
        attach();
        return find_receiver() && resolve_method(token) && check_receiver();
    }

    // Constructors only: whether the managed side already holds an object for self.
    bool has_managed_peer(bool* answer) {
        *answer = bridge_has_managed_peer(self_, &exception_);
        return exception_ == 0;
    }

    // A nil argument becomes null without asking for the parameter type.
    bool convert_object(id native, int32_t index, void** slot) {
        if (native == nil) {
            *slot = nullptr;
            return true;
        }
        MonoType* parameter_type = bridge_get_parameter_type(method_, index);
        int32_t created = 0;
        MonoObject* managed = bridge_get_managed_peer_of_type(native, false, parameter_type, &created, sel_,
                                                              method_, &exception_);
        if (exception_ != 0) return false;
        *slot = managed;
        return true;
    }

    // No exception slot: a managed exception unwinds under the runtime's own policy.
    MonoObject* invoke_on(MonoObject* target, void** arguments) {
        return mono_runtime_invoke(method_, target, arguments, nullptr);
    }

    MonoObject* invoke(void** arguments) { return invoke_on(receiver_, arguments); }

    // The single exit. A pending handle is handed over once and does not come back.
    void report() {
        if (exception_ != 0) bridge_process_managed_exception_handle(exception_);
    }

    id self() const { return self_; }
    SEL selector() const { return sel_; }
    MonoMethod* method() const { return method_; }

private:
    id self_;
    SEL sel_;
    MonoMethod** cache_;
    MonoMethod* method_;
    MonoObject* receiver_ = nullptr;
    uint32_t exception_ = 0;
};

static_assert(std::is_trivially_destructible_v<TrampolineFrame>, "an exception unwinds past it");

}  // namespace shell
