/*
 * Counts GC handles by wrapping Mono's three handle functions: each wrapper calls the real
 * function, and a handle that is made is added to a set guarded by one mutex, while a freed one is
 * taken out of it. live() reports the size of that set. unknown_frees() reports how many frees
 * named a handle that was not in the set.
 */
#include "gchandle_census.h"

#include <mutex>
#include <unordered_set>

#include <mono/metadata/object.h>

extern "C" {
// Under the linker's --wrap option, these __real_ names resolve to Mono's own functions, and
// Mono's names resolve to the __wrap_ functions below.
uint32_t __real_mono_gchandle_new(MonoObject* object, mono_bool pinned);
uint32_t __real_mono_gchandle_new_weakref(MonoObject* object, mono_bool track_resurrection);
void __real_mono_gchandle_free(uint32_t handle);
}

namespace gchandle_census {
namespace {

// The handles made here and not yet freed, plus a count of frees that found no matching handle;
// every field is read and written only under the mutex.
struct Census {
    std::mutex mutex;
    std::unordered_set<uint32_t> live;
    int64_t unknown_frees = 0;
};

Census& census() {
    static Census* instance = new Census();  // outlives every thread that frees a handle at exit
    return *instance;
}

// Passes the handle back unchanged; a zero handle is returned but never put in the set.
uint32_t made(uint32_t handle) {
    if (handle != 0) {
        std::lock_guard<std::mutex> guard(census().mutex);
        census().live.insert(handle);
    }
    return handle;
}

}  // namespace

int64_t live() {
    std::lock_guard<std::mutex> guard(census().mutex);
    return static_cast<int64_t>(census().live.size());
}

int64_t unknown_frees() {
    std::lock_guard<std::mutex> guard(census().mutex);
    return census().unknown_frees;
}

}  // namespace gchandle_census

extern "C" {

uint32_t __wrap_mono_gchandle_new(MonoObject* object, mono_bool pinned) {
    return gchandle_census::made(__real_mono_gchandle_new(object, pinned));
}

uint32_t __wrap_mono_gchandle_new_weakref(MonoObject* object, mono_bool track_resurrection) {
    return gchandle_census::made(__real_mono_gchandle_new_weakref(object, track_resurrection));
}

void __wrap_mono_gchandle_free(uint32_t handle) {
    {
        // Out of the set before Mono may hand the same number out again.
        std::lock_guard<std::mutex> guard(gchandle_census::census().mutex);
        // erase returns 0 when the handle was absent, for example when it was freed twice, so that
        // free is counted.
        if (gchandle_census::census().live.erase(handle) == 0) ++gchandle_census::census().unknown_frees;
    }
    // The real free runs after the lock is released, so Mono's own work is never done while the
    // mutex is held.
    __real_mono_gchandle_free(handle);
}

}  // extern "C"
