// Managed methods named by token references, and their parameter types.
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/insert_only_cache.h"
#include "internal/managed_runtime.h"

extern "C" MonoObject* bridge_method_from_token(MethodDefReference token, uint32_t* exception_gchandle) {
    void* args[] = {&token.packed};
    return bridge::invoke_managed(bridge::managed_runtime().get_method_from_token, nullptr, args,
                                  exception_gchandle);
}

extern "C" MonoMethod* bridge_method_of_reflection(MonoObject* reflection_method) {
    void* args[] = {reflection_method};
    uint32_t exception_gchandle = 0;
    MonoObject* boxed = bridge::invoke_managed(bridge::managed_runtime().get_method_handle, nullptr, args,
                                               &exception_gchandle);
    if (exception_gchandle != 0) {
        // GetMethodHandle only reads a property of a live reflection object; it does not throw.
        mono_gchandle_free(exception_gchandle);
        return nullptr;
    }
    return *static_cast<MonoMethod**>(mono_object_unbox(boxed));
}

namespace {

// A method's return and parameter types, read from its signature once.
struct SignatureTypes {
    MonoMethod* key;
    MonoType* return_type;
    std::vector<MonoType*> parameters;
};

// Null when the method has no signature.
const SignatureTypes* read_signature_types(MonoMethod* method) {
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr) return nullptr;
    auto* types = new SignatureTypes{method, mono_signature_get_return_type(signature), {}};
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iterator)) types->parameters.push_back(type);
    return types;
}

MonoType* type_at(const SignatureTypes& types, int32_t index) {
    if (index == -1) return types.return_type;
    if (index < 0 || static_cast<size_t>(index) >= types.parameters.size()) return nullptr;
    return types.parameters[static_cast<size_t>(index)];
}

}  // namespace

// Trampolines ask for parameter types on every call, and each question to the runtime costs a
// thread-state transition. A signature never changes, and the methods asked about (named by
// metadata tokens) are never freed, so each method's types are read once and kept.
extern "C" MonoType* bridge_get_parameter_type(MonoMethod* method, int32_t index) {
    static bridge::InsertOnlyCache<MonoMethod*, SignatureTypes> cache;
    if (const SignatureTypes* types = cache.find_or_add(method, read_signature_types)) return type_at(*types, index);
    std::unique_ptr<const SignatureTypes> uncached(read_signature_types(method));
    return uncached ? type_at(*uncached, index) : nullptr;
}
