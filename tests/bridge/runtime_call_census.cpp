/*
 * Counts, for each calling thread, the bridge's calls to two Mono functions. The linker's --wrap
 * sends each call to a __wrap_ function. That function updates the caller's thread-local census,
 * recording a sequence number or the resurrection flag, then passes the call on unchanged to the
 * __real_ symbol, whose result it returns. Tests read the census with this_thread_runtime_calls.
 */
#include "runtime_call_census.h"

#include <atomic>

#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

namespace bridge_tests {

namespace {
std::atomic<uint64_t> call_sequence{0};
}

RuntimeCallCensus& this_thread_runtime_calls() {
    // thread_local: each thread sees only its own counts, and a new thread starts at zero.
    static thread_local RuntimeCallCensus census;
    return census;
}

// The counter is incremented before it is read, so the first number is 1 and 0 can mean "no call
// yet".
uint64_t next_call_sequence() { return ++call_sequence; }

}  // namespace bridge_tests

extern "C" {

mono_bool __real_mono_thread_detach_if_exiting(void);
uint32_t __real_mono_gchandle_new_weakref(MonoObject* object, mono_bool track_resurrection);

mono_bool __wrap_mono_thread_detach_if_exiting(void) {
    bridge_tests::RuntimeCallCensus& census = bridge_tests::this_thread_runtime_calls();
    ++census.detach_checks;
    census.last_detach_check = bridge_tests::next_call_sequence();
    return __real_mono_thread_detach_if_exiting();
}

uint32_t __wrap_mono_gchandle_new_weakref(MonoObject* object, mono_bool track_resurrection) {
    bridge_tests::RuntimeCallCensus& census = bridge_tests::this_thread_runtime_calls();
    ++census.weak_handles;
    census.last_weak_handle_tracks_resurrection = track_resurrection != 0;
    return __real_mono_gchandle_new_weakref(object, track_resurrection);
}

}  // extern "C"
