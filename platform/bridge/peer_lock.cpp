// The framework-peer lock. The collector holds it while the world is stopped, so code that
// holds it sees no collection half-done (the retain of a returned native object, for one).
// What it guards and where it nests: internal/locks.h.
#include <pthread.h>

#include <mono/metadata/profiler.h>

#include "bridge/bridge.h"
#include "internal/collector_peer_lock.h"
#include "internal/locks.h"

namespace {

pthread_mutex_t framework_peer_mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

void on_gc_event(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool) {
    if (event == MONO_GC_EVENT_PRE_STOP_WORLD) {
        bridge_peer_lock();
    } else if (event == MONO_GC_EVENT_POST_START_WORLD) {
        bridge_peer_unlock();
    }
}

}  // namespace

extern "C" void bridge_peer_lock(void) {
    pthread_mutex_lock(&framework_peer_mutex);
}

extern "C" void bridge_peer_unlock(void) {
    pthread_mutex_unlock(&framework_peer_mutex);
}

namespace bridge {

void install_collector_peer_lock() {
    MonoProfilerHandle profiler = mono_profiler_create(nullptr);
    mono_profiler_set_gc_event_callback(profiler, on_gc_event);
}

}  // namespace bridge
