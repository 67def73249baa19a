// The bridge runtime: the native bridge between the Mono runtime and the Objective-C runtime.
// Everything the application shell and the launcher call of it is declared here.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include <mono/metadata/object.h>
#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- Registration table -------------------------------------------------------------

// Bit 0 clear; bits 1-7: index into the assembly list; bits 8-31: metadata row.
typedef uint32_t TokenReference;

enum {
    CLASS_MAP_FLAG_USER_TYPE = 1u << 1,  // instances carry a ManagedPeerSlot
};

typedef struct ClassMapEntry {
    Class klass;
    TokenReference type;
    uint32_t flags;
} ClassMapEntry;

typedef struct ProtocolWrapperEntry {
    TokenReference protocol_type;  // search key, ascending as unsigned
    TokenReference wrapper_type;
} ProtocolWrapperEntry;

// Read natively by the bridge and by the managed runtime, both by this exact layout.
typedef struct RegistrationMap {
    const char* const* assemblies;
    ClassMapEntry* class_map;
    const void* managed_table_1;
    const void* managed_table_2;
    const ProtocolWrapperEntry* protocol_wrapper_map;
    const void* managed_table_3;
    const void* managed_table_4;
    int32_t assembly_count;
    int32_t class_map_count;
    int32_t managed_count_1;
    int32_t managed_count_2;
    int32_t protocol_wrapper_count;
    int32_t managed_count_3;
} RegistrationMap;

enum {
    STARTUP_FLAG_PARTIAL_REGISTRATION = 1u << 0,
};

// Handed to the managed runtime when managed start-up code initialises the bridge.
typedef struct BridgeStartupOptions {
    int32_t size;
    uint32_t flags;
    const RegistrationMap* registration_map;
    int32_t marshal_objectivec_exception_mode;
    int32_t marshal_managed_exception_mode;
    uint8_t supports_dynamic_registration;
} BridgeStartupOptions;

extern BridgeStartupOptions bridge_startup_options;

void bridge_add_registration_map(RegistrationMap* map, bool partial);
bool bridge_is_user_type(id object);
uint32_t bridge_find_protocol_wrapper_type(uint32_t protocol_type);
// The class-level form of bridge_is_user_type: instances of the class carry a ManagedPeerSlot.
bool bridge_class_is_user_type(Class klass);

// ---- Settings written by the start-up hook -------------------------------------------

extern int32_t marshal_objectivec_exception_mode;  // initially 0
extern int32_t marshal_managed_exception_mode;     // initially 0
extern bool disable_lldb_attach;                   // initially false
extern bool supports_dynamic_registration;         // initially true
extern bool modern_profile;                        // initially false

// ---- Managed peers ------------------------------------------------------------------

bool bridge_has_managed_peer(id self, uint32_t* exception_gchandle);
void bridge_create_managed_ref(id self, MonoObject* managed, bool retain);
void bridge_set_native_handle(MonoObject* managed, id native);
void bridge_set_peer_flags(MonoObject* managed, uint8_t flags);
id bridge_get_native_handle(MonoObject* managed);

MonoObject* bridge_method_from_token(TokenReference token, uint32_t* exception_gchandle);
MonoMethod* bridge_method_of_reflection(MonoObject* reflection_method);

MonoObject* bridge_get_managed_object_fast(id self, uint32_t* exception_gchandle);
void bridge_check_collected_peer(MonoObject* managed, SEL sel, id self, MonoMethod* method,
                                 uint32_t* exception_gchandle);
MonoType* bridge_get_parameter_type(MonoMethod* method, int32_t index);
MonoObject* bridge_get_managed_peer_of_type(id native, bool owns, MonoType* type, int32_t* created,
                                            SEL sel, MonoMethod* method, uint32_t* exception_gchandle);

// The framework-peer lock: recursive; the collector holds it while the world is stopped.
void bridge_peer_lock(void);
void bridge_peer_unlock(void);

// How bridge_process_managed_exception_handle surfaces a pending managed exception
// (marshal_managed_exception_mode). Unknown values are logged and treated as the default.
enum {
    MANAGED_EXCEPTION_MODE_RAISE_MANAGED = 0,  // default: raise it again as a managed exception
    MANAGED_EXCEPTION_MODE_THROW_OBJC = 1,     // throw an NSException named after the managed type
    MANAGED_EXCEPTION_MODE_ABORT = 2,          // log the exception, then abort the process
};

// Takes over a pending exception and frees its handle. Never returns for a non-zero handle.
void bridge_process_managed_exception_handle(uint32_t exception_gchandle);

// ---- Reference counting and the peer slot ---------------------------------------------

id bridge_retain_trampoline(id self, SEL sel);
void bridge_release_trampoline(id self, SEL sel);

struct ManagedPeerSlot;
void peer_slot_release(struct ManagedPeerSlot* slot);

// ---- Called by managed code through [DllImport("__Internal")] ---------------------------

// Initialises the bridge once (internal calls, the collector's peer lock) and answers the
// start-up options record, whose settings it refreshes on every call.
const BridgeStartupOptions* bridge_runtime_initialize(void);

// object_getClass, which the GNU runtime has only as an inline function.
Class bridge_object_get_class(id object);

#ifdef __cplusplus
}
#endif
