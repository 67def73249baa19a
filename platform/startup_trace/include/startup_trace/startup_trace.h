// A start-up trace for the benchmarks: with KESTAVO_STARTUP_TRACE naming a file, the process
// appends "<step> <CLOCK_MONOTONIC ns>" lines to it as it reaches each step, and at the end the
// totals of the time spent loading assemblies and compiling managed code. Without the variable
// every call returns at once. With KESTAVO_STARTUP_EXIT_WHEN_DRAWN=1 as well, the process ends
// (status 0) once a window showing text has been drawn.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum StartupTraceTotal {
    kStartupTraceAssemblyLoading,
    kStartupTraceJitCompilation,
    kStartupTraceTotalCount,
};

int startup_trace_enabled(void);
int64_t startup_trace_now(void);
void startup_trace_mark(const char* step);
void startup_trace_add(enum StartupTraceTotal total, int64_t nanoseconds);

// Marks the page drawn, writes the totals and, when asked to, ends the process.
void startup_trace_page_drawn(void);

// Watches the toolkit (Objective-C): marks launch completion, the loading of a window
// controller's interface file and the first drawing of a text view with text in a visible window.
void startup_trace_watch_toolkit(void);

#ifdef __cplusplus
}
#endif
