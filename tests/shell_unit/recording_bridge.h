// A recording double of the bridge and Mono functions that the shell calls. It logs every
// call with its arguments, in order, and answers from a script that each test sets up.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <objc/objc.h>

#include "bridge/bridge.h"

namespace double_bridge {

struct Call {
    std::string name;
    std::vector<uintptr_t> words;  // the arguments, selectors left out
    std::string selector;          // the selector argument's name, when the call takes one
    std::string text;              // the text argument of mono_string_new
};

template <typename T>
T* fake(uintptr_t value) {
    return reinterpret_cast<T*>(value);
}

template <typename T>
uintptr_t word(T* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

// The parameter type that the double gives for index i, and the managed object it makes of it.
inline MonoType* parameter_type(int32_t index) { return fake<MonoType>(0x7000 + index); }
inline MonoObject* managed_argument(int32_t index) { return fake<MonoObject>(0x9000 + index); }
int32_t index_of_parameter_type(MonoType* type);

// The handle that bridge_check_collected_peer sets for a null managed receiver.
constexpr uint32_t COLLECTED_PEER_HANDLE = 0x8027;

struct Script {
    MonoObject* managed_receiver = fake<MonoObject>(0x100);
    MonoObject* reflection_method = fake<MonoObject>(0x200);
    MonoMethod* method = fake<MonoMethod>(0x300);
    MonoDomain* domain = fake<MonoDomain>(0x400);
    MonoClass* managed_class = fake<MonoClass>(0x500);
    MonoObject* new_object = fake<MonoObject>(0x600);
    MonoObject* invoke_result = nullptr;
    MonoString* new_string = fake<MonoString>(0x800);
    id native_handle = nil;
    bool has_managed_peer = false;
    uint8_t boxed_value = 0;

    // Operation name -> exception handle it sets. For bridge_get_managed_peer_of_type the
    // failure applies to the parameter index in fail_conversion_at.
    std::map<std::string, uint32_t> failures;
    int32_t fail_conversion_at = -1;

    // Runs inside mono_runtime_invoke, with the argument array the trampoline passed.
    std::function<void(void** arguments)> on_invoke;
};

struct Recorder {
    std::vector<Call> calls;
    Script script;
    uint8_t box[8] = {};

    std::vector<std::string> names() const;
    std::vector<const Call*> calls_named(const std::string& name) const;
    size_t count(const std::string& name) const { return calls_named(name).size(); }
    void record(Call call) { calls.push_back(std::move(call)); }
};

// The one recorder of the process; reset() gives a fresh log and the default script.
Recorder& recorder();
void reset();

}  // namespace double_bridge
