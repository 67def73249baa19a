// The bridge's calls into the managed runtime (Kestavo.Bridging.Runtime in the platform binding).
#pragma once

#include <stdint.h>

#include <mono/metadata/object.h>
#include <objc/objc.h>

namespace bridge {

struct ManagedRuntime {
    MonoImage* binding_image;
    MonoClass* runtime_class;
    MonoClass* nsobject_class;
    MonoMethod* get_nsobject;               // NSObject FindOrCreatePeer(IntPtr)
    MonoMethod* get_nsobject_of_type;       // object FindOrCreatePeerOfType(IntPtr, Type, bool, out bool)
    MonoMethod* get_method_from_token;      // MethodBase GetMethodFromToken(uint)
    MonoMethod* get_method_handle;          // IntPtr GetMethodHandle(MethodBase)
    MonoMethod* get_registered_type_name;   // string GetRegisteredTypeName(IntPtr)
    MonoMethod* create_runtime_exception;   // Exception CreateRuntimeException(int, string)
    MonoMethod* unregister_nsobject;        // void UnregisterNSObject(IntPtr, NSObject)
};

// Looks the binding up among the loaded assemblies once; aborts with a clear message when the
// platform binding has not been loaded, because no bridge operation can work without it.
const ManagedRuntime& managed_runtime();

// True once the platform binding is loaded into a running runtime.
bool managed_runtime_available();

// Invokes `method`; a thrown exception becomes a new GC handle in *exception_gchandle.
MonoObject* invoke_managed(MonoMethod* method, void* receiver, void** args, uint32_t* exception_gchandle);

// A new Kestavo.Bridging.RuntimeException handle, or the handle of what failed while making it.
uint32_t new_runtime_exception_handle(int32_t code, const char* message);

}  // namespace bridge
