/*
 * Hooks runtime profiler callbacks into the start-up trace: a mark when the runtime is
 * initialised, and per-thread spans whose outermost begin and end pairs add their elapsed time to
 * the assembly-loading and JIT totals. install_startup_profiler must run before the runtime
 * starts, and it registers nothing when tracing is off.
 */
#include "startup_profiler.h"

#include <mono/metadata/profiler.h>

#include <stdint.h>

#include "startup_trace/startup_trace.h"

// The profiler handle's state; the callbacks keep nothing in it, so one static instance serves
// them all.
struct _MonoProfiler {
    int unused;
};

namespace launcher {
namespace {

// Nested loads and compilations count once, from the outermost.
struct Span {
    int depth = 0;
    int64_t started = 0;

    void begin() {
        if (depth++ == 0) started = startup_trace_now();
    }
    // Without this guard, an end with no matching begin would drive depth negative and throw off
    // the spans that follow.
    void end(StartupTraceTotal total) {
        if (depth == 0) return;
        if (--depth == 0) startup_trace_add(total, startup_trace_now() - started);
    }
};

// One span per thread, so loads and compilations on different threads nest independently.
thread_local Span assembly_span;
thread_local Span jit_span;

void runtime_initialized(MonoProfiler*) { startup_trace_mark("runtime-initialized"); }
void assembly_loading(MonoProfiler*, MonoAssembly*) { assembly_span.begin(); }
void assembly_loaded(MonoProfiler*, MonoAssembly*) { assembly_span.end(kStartupTraceAssemblyLoading); }
void jit_begin(MonoProfiler*, MonoMethod*) { jit_span.begin(); }
void jit_failed(MonoProfiler*, MonoMethod*) { jit_span.end(kStartupTraceJitCompilation); }
void jit_done(MonoProfiler*, MonoMethod*, MonoJitInfo*) { jit_span.end(kStartupTraceJitCompilation); }

}  // namespace

void install_startup_profiler() {
    if (!startup_trace_enabled()) return;
    static _MonoProfiler profiler;
    MonoProfilerHandle handle = mono_profiler_create(&profiler);
    mono_profiler_set_runtime_initialized_callback(handle, runtime_initialized);
    mono_profiler_set_assembly_loading_callback(handle, assembly_loading);
    mono_profiler_set_assembly_loaded_callback(handle, assembly_loaded);
    mono_profiler_set_jit_begin_callback(handle, jit_begin);
    mono_profiler_set_jit_failed_callback(handle, jit_failed);
    mono_profiler_set_jit_done_callback(handle, jit_done);
}

}  // namespace launcher
