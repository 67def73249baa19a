// Managed methods named by token references, and their parameter types.
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "internal/managed_runtime.h"

extern "C" MonoObject* bridge_method_from_token(TokenReference token, uint32_t* exception_gchandle) {
    void* args[] = {&token};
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

extern "C" MonoType* bridge_get_parameter_type(MonoMethod* method, int32_t index) {
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr) return nullptr;
    if (index == -1) return mono_signature_get_return_type(signature);
    if (index < 0 || static_cast<uint32_t>(index) >= mono_signature_get_param_count(signature)) return nullptr;
    void* iterator = nullptr;
    MonoType* type = nullptr;
    for (int32_t i = 0; i <= index; ++i) type = mono_signature_get_params(signature, &iterator);
    return type;
}
