/*
 * Reports, in words, how far the Mono runtime got when it fails to start. watch_runtime_start
 * records the start's inputs, registers profiler callbacks that move a shared stage forward as the
 * domain and assemblies load, and registers an exit handler. report_runtime_start_failure turns
 * the stage reached into a message, whether it is called directly or by that handler, and logs it
 * at most once. Nothing is reported once the entry point is found.
 */
#include "runtime_start_watch.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>

#include <mono/metadata/assembly.h>
#include <mono/metadata/image.h>
#include <mono/metadata/profiler.h>

#include "launcher_log.h"

// Mono's profiler interface takes a pointer to this type, which the embedding program defines.
struct _MonoProfiler {
    int unused;
};

namespace launcher {
namespace {

// How far the runtime got, in order.
enum class Stage {
    options,               // the driver reads its options
    class_library,         // the runtime is made; it loads mscorlib
    entry_assembly,        // mscorlib loaded; the driver opens the entry assembly
    no_entry_point,        // the entry assembly holds no entry point
    entry_point,           // handed over: what fails now is the application's
};

struct Watch {
    RuntimeStart start;
    // Device and inode of the entry assembly, taken when watching starts.
    struct stat entry{};
    // Atomic because the callbacks and the exit handler may touch the stage from different
    // threads.
    std::atomic<Stage> stage{Stage::options};
    std::atomic<bool> reported{false};
};

Watch& watch() {
    static Watch state;
    return state;
}

// The stage only moves forward: the compare-exchange retries until the stage is at or past `to`.
// For example, a later domain_loading at entry_assembly leaves entry_assembly in place.
void advance(Stage to) {
    Stage at = watch().stage.load();
    while (at < to && !watch().stage.compare_exchange_weak(at, to)) {
    }
}

// Matching by device and inode finds the entry file however its path was spelled.
bool is_entry_image(MonoImage* image) {
    struct stat info;
    const char* file = mono_image_get_filename(image);
    return file != nullptr && stat(file, &info) == 0 && info.st_dev == watch().entry.st_dev &&
           info.st_ino == watch().entry.st_ino;
}

void domain_loading(MonoProfiler*, MonoDomain*) { advance(Stage::class_library); }

void assembly_loaded(MonoProfiler*, MonoAssembly* assembly) {
    MonoImage* image = mono_assembly_get_image(assembly);
    const char* name = mono_assembly_name_get_name(mono_assembly_get_name(assembly));
    if (name != nullptr && std::strcmp(name, "mscorlib") == 0) advance(Stage::entry_assembly);
    // The entry image is checked only once mscorlib has loaded, and it settles the stage once.
    if (watch().stage.load() == Stage::entry_assembly && is_entry_image(image))
        advance(mono_image_get_entry_point(image) == 0 ? Stage::no_entry_point : Stage::entry_point);
}

std::string failure_text(Stage stage, int status) {
    const RuntimeStart& start = watch().start;
    switch (stage) {
    case Stage::options:
        if (!start.env_options.empty())
            return "the runtime refused its options from MONO_ENV_OPTIONS ('" + start.env_options + "')";
        return "the runtime stopped before it started (status " + std::to_string(status) + ")";
    case Stage::class_library: {
        const std::string corlib = start.managed_dir + "/mscorlib.dll";
        struct stat info;
        // A missing mscorlib gets its own message; otherwise the file exists but did not load.
        if (stat(corlib.c_str(), &info) != 0) return "the runtime cannot start: '" + corlib + "' is missing";
        return "the runtime cannot start: it cannot load its class library from '" + corlib + "'";
    }
    case Stage::entry_assembly:
        return "the runtime cannot open the entry assembly '" + start.entry_path + "'";
    case Stage::no_entry_point:
        return "the entry assembly '" + start.entry_path + "' has no entry point";
    case Stage::entry_point:
        break;
    }
    return std::string();
}

// The runtime ends the process itself when it cannot load its class library.
void report_at_exit(int status, void*) { report_runtime_start_failure(status); }

}  // namespace

void watch_runtime_start(const RuntimeStart& start) {
    watch().start = start;
    stat(start.entry_path.c_str(), &watch().entry);
    static _MonoProfiler profiler;
    MonoProfilerHandle handle = mono_profiler_create(&profiler);
    mono_profiler_set_domain_loading_callback(handle, domain_loading);
    mono_profiler_set_assembly_loaded_callback(handle, assembly_loaded);
    // This handler registration catches the runtime ending the process itself.
    on_exit(report_at_exit, nullptr);
}

void report_runtime_start_failure(int status) {
    const Stage stage = watch().stage.load();
    // A zero status is a success; the exchange lets only the first call log.
    if (status == 0 || stage == Stage::entry_point || watch().reported.exchange(true)) return;
    log_message(failure_text(stage, status));
}

}  // namespace launcher
