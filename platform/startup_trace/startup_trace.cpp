/*
 * Keeps one lazily built trace whose file descriptor, opened from KESTAVO_STARTUP_TRACE on first
 * use, decides whether any call does work. Marks are written as they happen; totals and counts
 * accumulate atomically from any thread and are written only by startup_trace_page_drawn.
 */
#include "startup_trace/startup_trace.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

const char* const kTotalNames[kStartupTraceTotalCount] = {"total-assembly-loading", "total-jit-compilation"};

struct Trace {
    int fd = -1;
    // Relaxed atomics, because profiler callbacks on several threads add here and only the sums
    // are read.
    std::atomic<int64_t> totals[kStartupTraceTotalCount] = {};
    std::atomic<int64_t> counts[kStartupTraceTotalCount] = {};

    Trace() {
        const char* path = getenv("KESTAVO_STARTUP_TRACE");
        // With no variable, an empty one or a failed open, fd stays -1 and tracing is off.
        if (path != nullptr && *path != '\0') fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
};

Trace& trace() {
    static Trace instance;
    return instance;
}

void write_line(const char* name, int64_t value, int64_t count) {
    char line[160];
    // A count below 0 selects the two-field mark line; otherwise the count is appended after the
    // total.
    const int length = count < 0 ? snprintf(line, sizeof line, "%s %lld\n", name, static_cast<long long>(value))
                                  : snprintf(line, sizeof line, "%s %lld %lld\n", name, static_cast<long long>(value),
                                             static_cast<long long>(count));
    // A line that snprintf failed on or truncated (length not below 160) is dropped rather than
    // written in part.
    if (length > 0 && static_cast<size_t>(length) < sizeof line) {
        ssize_t ignored = write(trace().fd, line, static_cast<size_t>(length));
        (void)ignored;
    }
}

}  // namespace

extern "C" {

int startup_trace_enabled(void) { return trace().fd >= 0; }

int64_t startup_trace_now(void) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 500 ns give 2000000500.
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void startup_trace_mark(const char* step) {
    if (!startup_trace_enabled()) return;
    write_line(step, startup_trace_now(), -1);
}

void startup_trace_add(enum StartupTraceTotal total, int64_t nanoseconds) {
    if (!startup_trace_enabled() || total < 0 || total >= kStartupTraceTotalCount) return;
    trace().totals[total].fetch_add(nanoseconds, std::memory_order_relaxed);
    trace().counts[total].fetch_add(1, std::memory_order_relaxed);
}

void startup_trace_page_drawn(void) {
    if (!startup_trace_enabled()) return;
    startup_trace_mark("page-drawn");
    for (int total = 0; total < kStartupTraceTotalCount; ++total) {
        const int64_t count = trace().counts[total].load();
        if (count > 0) write_line(kTotalNames[total], trace().totals[total].load(), count);
    }
    const char* exit_when_drawn = getenv("KESTAVO_STARTUP_EXIT_WHEN_DRAWN");
    if (exit_when_drawn != nullptr && strcmp(exit_when_drawn, "1") == 0) _exit(0);
}

}  // extern "C"
