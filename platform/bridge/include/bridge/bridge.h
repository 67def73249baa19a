// The bridge runtime: the native bridge between the Mono runtime and the Objective-C runtime.
// Everything the application shell and the launcher call of it is declared here.
//
// Conventions for every function below, unless its comment says otherwise:
// - Managed objects (MonoObject*) handed back are not pinned and carry no GC handle: they
//   stay alive only while the caller's frame references them (Mono scans native stacks).
// - Native objects (id) handed back are not retained for the caller.
// - `exception_gchandle` is an out-parameter that must be 0 on entry. On failure it receives
//   a strong GC handle to the managed exception; the caller owns it and hands it to
//   bridge_process_managed_exception_handle (which frees it). On success it is left as is.
// - The thread must be attached to the runtime, except where a function says it needs no
//   runtime.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include <mono/metadata/object.h>
#include <objc/objc.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- Token references -----------------------------------------------------------------

// A row of one of the registration table's assemblies, packed into one 32-bit word: bit 0
// clear, bits 1-7 the index into RegistrationMap.assemblies, bits 8-31 the metadata row.
// The same word names a type or a method depending on the metadata table it indexes (0x40e
// is TypeDef row 4 and MethodDef row 4 of assembly 7), so each kind has its own type. Both
// are laid out as the bare word, which is what the managed runtime reads.
typedef struct TypeDefReference {
    uint32_t packed;
#ifdef __cplusplus
    // TypeDef row `row` of the assembly at `assembly_index` of the table's list.
    static constexpr TypeDefReference row_of(uint32_t assembly_index, uint32_t row) {
        return TypeDefReference{row << 8 | assembly_index << 1};
    }
#endif
} TypeDefReference;

typedef struct MethodDefReference {
    uint32_t packed;
#ifdef __cplusplus
    // MethodDef row `row` of the assembly at `assembly_index` of the table's list.
    static constexpr MethodDefReference row_of(uint32_t assembly_index, uint32_t row) {
        return MethodDefReference{row << 8 | assembly_index << 1};
    }
#endif
} MethodDefReference;

// ---- Registration table -------------------------------------------------------------

enum {
    CLASS_MAP_FLAG_USER_TYPE = 1u << 1,  // instances carry a ManagedPeerSlot
};

typedef struct ClassMapEntry {
    Class klass;
    TypeDefReference type;
    uint32_t flags;
} ClassMapEntry;

typedef struct ProtocolWrapperEntry {
    TypeDefReference protocol_type;  // search key, ascending as unsigned
    TypeDefReference wrapper_type;
} ProtocolWrapperEntry;

// Read natively by the bridge and by the managed runtime, both by this exact layout. The
// reserved fields keep room for tables this program does not have: nothing reads them here,
// and they must stay null and 0 for a reader that would.
typedef struct RegistrationMap {
    const char* const* assemblies;
    ClassMapEntry* class_map;
    const void* reserved_table_1;
    const void* reserved_table_2;
    const ProtocolWrapperEntry* protocol_wrapper_map;
    const void* reserved_table_3;
    const void* reserved_table_4;
    int32_t assembly_count;
    int32_t class_map_count;
    int32_t reserved_count_1;
    int32_t reserved_count_2;
    int32_t protocol_wrapper_count;
    int32_t reserved_count_3;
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

// Owned by the bridge; bridge_runtime_initialize refreshes its settings.
extern BridgeStartupOptions bridge_startup_options;

// Needs no runtime. Keeps `map` (which must outlive the process's use of the bridge), sorts
// its class map in place by signed class pointer, and records `partial` in the start-up flags.
void bridge_add_registration_map(RegistrationMap* map, bool partial);
// Needs no runtime. Whether the object's class carries a ManagedPeerSlot.
bool bridge_is_user_type(id object);
// Needs no runtime. The class-level form of bridge_is_user_type.
bool bridge_class_is_user_type(Class klass);
// Called by managed code, hence the bare words: the packed TypeDefReference of the wrapper
// type registered for a packed protocol TypeDefReference, or 0xFFFFFFFF when there is none.
uint32_t bridge_find_protocol_wrapper_type(uint32_t protocol_type);

// ---- Settings written by the start-up hook -------------------------------------------

// Values of marshal_objectivec_exception_mode. Only the value that the start-up hook sets is
// named: with it the bridge wraps none of managed code's message sends, so they reach the
// Objective-C runtime directly and no Objective-C exception is caught there.
enum {
    OBJECTIVEC_EXCEPTION_MODE_UNWRAPPED_SENDS = 4,
};

extern int32_t marshal_objectivec_exception_mode;  // initially 0
extern int32_t marshal_managed_exception_mode;     // initially 0
extern bool disable_lldb_attach;                   // initially false
extern bool supports_dynamic_registration;         // initially true
extern bool modern_profile;                        // initially false

// ---- Managed peers ------------------------------------------------------------------

// Whether `self` has a live managed peer. Never fails: `exception_gchandle` is not written.
bool bridge_has_managed_peer(id self, uint32_t* exception_gchandle);
// Records `managed` as the peer of `self` (in its slot for a user type, else in the bridge's
// table of framework peers) and marks it as holding a native reference; with `retain`, takes
// that reference (sends retain to self). Neither argument may be null.
void bridge_create_managed_ref(id self, MonoObject* managed, bool retain);
// Write the peer's native handle field and flags byte; `managed` must be a Foundation.NSObject.
void bridge_set_native_handle(MonoObject* managed, id native);
void bridge_set_peer_flags(MonoObject* managed, uint8_t flags);
// The native handle of a Foundation.NSObject, not retained; nil for null or any other object.
id bridge_get_native_handle(MonoObject* managed);

// The System.Reflection.MethodBase that `token` names. Null with `exception_gchandle` set
// when it names none: RuntimeException 8020-8023 (long form, assembly index out of range,
// assembly not found, no such row).
MonoObject* bridge_method_from_token(MethodDefReference token, uint32_t* exception_gchandle);
// The runtime's method behind a MethodBase; valid for the life of the domain. Null only if
// the runtime fails to answer (the exception is dropped: reading the handle does not throw).
MonoMethod* bridge_method_of_reflection(MonoObject* reflection_method);

// The managed peer of `self`: the slot's target for a user type (null when the handle's
// target has been collected: check it with bridge_check_collected_peer), the recorded peer of
// a framework object, or one the managed runtime finds or makes. Null with
// `exception_gchandle` set when the managed runtime throws; null without it when it cannot
// make a peer.
MonoObject* bridge_get_managed_object_fast(id self, uint32_t* exception_gchandle);
// Sets `exception_gchandle` to a RuntimeException 8027 naming `self`, `sel` and `method` when
// `managed` is null (the receiver has no peer, or it was collected); does nothing otherwise.
void bridge_check_collected_peer(MonoObject* managed, SEL sel, id self, MonoMethod* method,
                                 uint32_t* exception_gchandle);
// The type of parameter `index` of `method` (-1: the return type); null when there is no
// such parameter. Owned by the runtime, valid while the method is.
MonoType* bridge_get_parameter_type(MonoMethod* method, int32_t index);
// A managed value of `type` for `native`: its peer when that fits, else a new one (then
// *created is 1; `created` may be null), a protocol wrapper, or a string for System.String.
// Null with `exception_gchandle` set when the managed runtime throws or no value of `type`
// can stand for `native` (RuntimeException 8027, also for nil: callers pass nil on as null).
// `owns`: the new peer takes over a reference the caller holds. `sel` and `method` only
// name the call in the failure's message.
MonoObject* bridge_get_managed_peer_of_type(id native, bool owns, MonoType* type, int32_t* created,
                                            SEL sel, MonoMethod* method, uint32_t* exception_gchandle);

// Needs no runtime. The framework-peer lock: recursive; the collector holds it while the
// world is stopped.
void bridge_peer_lock(void);
void bridge_peer_unlock(void);

// How bridge_process_managed_exception_handle surfaces a pending managed exception
// (marshal_managed_exception_mode). Unknown values are logged and treated as the default.
enum {
    MANAGED_EXCEPTION_MODE_RAISE_MANAGED = 0,  // default: raise it again as a managed exception
    MANAGED_EXCEPTION_MODE_THROW_OBJC = 1,     // throw an NSException named after the managed type
    MANAGED_EXCEPTION_MODE_ABORT = 2,          // log the exception, then abort the process
};

// Takes over a pending exception and frees its handle. Returns at once for 0; never returns
// for any other handle (and aborts when the handle has no exception behind it). A raised
// managed exception unwinds the caller's frames without running their C++ destructors.
void bridge_process_managed_exception_handle(uint32_t exception_gchandle);

// ---- Reference counting and the peer slot ---------------------------------------------

// The retain and release of a user type: keep the slot's handle strong while native code
// holds a reference besides the managed peer's, weak while the peer's is the only one, then
// send the inherited retain / release (which may deallocate self). retain answers self.
id bridge_retain_trampoline(id self, SEL sel);
void bridge_release_trampoline(id self, SEL sel);

// The slot's destructor (declared in bridge/managed_peer_slot.h). Frees the slot's handle,
// tells the managed peer its native object is gone, and clears the slot. Before the runtime
// exists it only clears the slot: an instance made then cannot have had a managed peer.
struct ManagedPeerSlot;
void peer_slot_release(struct ManagedPeerSlot* slot);

// ---- Called by managed code through [DllImport("__Internal")] ---------------------------

// Initialises the bridge once (internal calls, the collector's peer lock) and answers the
// start-up options record, whose settings it refreshes on every call. The record is the
// bridge's own (bridge_startup_options); never null.
const BridgeStartupOptions* bridge_runtime_initialize(void);

// Needs no runtime. object_getClass, which the GNU runtime has only as an inline function.
Class bridge_object_get_class(id object);

#ifdef __cplusplus
}
#endif
