/*
 * Implements a single in-process Mono host. The constructor stores itself as the process's host
 * before doing anything else. It then sets the collector and threading environment, starts the JIT
 * domain, opens each listed assembly and keeps its image under the assembly's simple name. Every
 * lookup goes through image(), and any failed lookup aborts the process with a message on stderr
 * instead of returning null. invoke attaches the calling thread to the root domain and turns a
 * thrown managed exception into "Namespace.Type: message" text.
 */
#include "mono_host.h"

#include <stdio.h>
#include <stdlib.h>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-config.h>

namespace test_support {
namespace {

// Set by the constructor and never cleared; the host object is never deleted.
MonoHost* the_host = nullptr;

[[noreturn]] void fail(const std::string& what) {
    fprintf(stderr, "test host: %s\n", what.c_str());
    abort();
}

}  // namespace

MonoHost& MonoHost::start(const HostConfig& config) {
    // The new object is not kept here: the constructor stores itself in the_host.
    if (the_host == nullptr) new MonoHost(config);
    return *the_host;
}

MonoHost& MonoHost::current() {
    if (the_host == nullptr) fail("the test host has not been started");
    return *the_host;
}

bool MonoHost::started() {
    return the_host != nullptr;
}

MonoHost::MonoHost(const HostConfig& config) {
    // Assigned first, so that current() already finds the host while before_initialize runs.
    the_host = this;
    // Set before Mono reads it: the non-concurrent collector, as the executable chooses it.
    setenv("MONO_GC_PARAMS", "major=marksweep", 1);
    // As the launcher does: no debugger attached to print a crash's native backtrace.
    setenv("MONO_DEBUG", "no-gdb-backtrace", 0);
    // An overwrite flag of 0 keeps any value already in the environment, whereas MONO_GC_PARAMS
    // above is always replaced.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
    mono_set_assemblies_path(config.assemblies_dir.c_str());
    // A null argument makes Mono read its default configuration file.
    mono_config_parse(nullptr);
    MonoDomain* domain = mono_jit_init_version("KestavoTests", "v4.0.30319");
    if (domain == nullptr) fail("Mono did not start");
    for (const std::string& name : config.assemblies) {
        // Only "Kestavo" is opened as an .exe; every other name gets .dll. For example,
        // "PlatformBinding" becomes <dir>/PlatformBinding.dll.
        const std::string path = config.assemblies_dir + "/" + name + (name == "Kestavo" ? ".exe" : ".dll");
        MonoAssembly* assembly = mono_domain_assembly_open(domain, path.c_str());
        if (assembly == nullptr) fail("cannot load " + path);
        // Kept in load order; image() scans the list and returns the first entry whose name
        // matches.
        images_.emplace_back(name, mono_assembly_get_image(assembly));
    }
    if (config.before_initialize) config.before_initialize();
    if (config.initialize_runtime) {
        std::string error;
        // invoke clears the error text on return, so any non-empty text means Initialize threw.
        invoke_static("PlatformBinding", "Kestavo.Bridging.Runtime:Initialize()", nullptr, &error);
        if (!error.empty()) fail("Runtime.Initialize threw " + error);
    }
}

MonoImage* MonoHost::image(const std::string& assembly) const {
    for (const auto& entry : images_) {
        if (entry.first == assembly) return entry.second;
    }
    // fail never returns, so the function needs no return statement after the loop.
    fail("assembly not loaded: " + assembly);
}

MonoClass* MonoHost::find_class(const std::string& assembly, const char* name_space, const char* name) const {
    MonoClass* klass = mono_class_from_name(image(assembly), name_space, name);
    if (klass == nullptr) fail(std::string("no class ") + name_space + "." + name + " in " + assembly);
    return klass;
}

MonoMethod* MonoHost::find_method(const std::string& assembly, const std::string& description) const {
    // The true argument makes the match include the namespace, so descriptions must be written in
    // full, as "Ns.Type:Method(...)".
    MonoMethodDesc* desc = mono_method_desc_new(description.c_str(), true);
    if (desc == nullptr) fail("bad method description " + description);
    MonoMethod* method = mono_method_desc_search_in_image(desc, image(assembly));
    mono_method_desc_free(desc);
    if (method == nullptr) fail("no method " + description + " in " + assembly);
    return method;
}

MonoObject* MonoHost::invoke(MonoMethod* method, void* receiver, void** args, std::string* exception_text) const {
    // Attaches the calling thread to the root domain, so that tests can invoke managed code from
    // threads Mono has not seen before.
    mono_jit_thread_attach(mono_get_root_domain());
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, receiver, args, &exception);
    // Cleared only after the call, so stale text from an earlier call never survives;
    // exception_text must not be null.
    exception_text->clear();
    if (exception != nullptr) {
        *exception_text = describe_exception(exception);
        // When an exception was thrown, the caller gets null whatever mono_runtime_invoke
        // returned.
        return nullptr;
    }
    return result;
}

MonoObject* MonoHost::invoke_static(const std::string& assembly, const std::string& description, void** args,
                                    std::string* exception_text) const {
    return invoke(find_method(assembly, description), nullptr, args, exception_text);
}

std::string MonoHost::to_utf8(MonoObject* managed_string) {
    if (managed_string == nullptr) return std::string();
    char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(managed_string));
    // The text is copied before mono_free releases Mono's buffer; a null conversion result gives
    // an empty string.
    std::string copy = text ? text : "";
    mono_free(text);
    return copy;
}

std::string MonoHost::describe_exception(MonoObject* exception) {
    if (exception == nullptr) return "(no exception)";
    MonoClass* klass = mono_object_get_class(exception);
    std::string text = std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass);
    // The Message getter is found on System.Exception, then resolved virtually against the thrown
    // object, so an override of Message is the one that runs.
    MonoProperty* message = mono_class_get_property_from_name(mono_get_exception_class(), "Message");
    MonoMethod* getter = mono_object_get_virtual_method(exception, mono_property_get_get_method(message));
    MonoObject* nested = nullptr;
    MonoObject* value = mono_runtime_invoke(getter, exception, nullptr, &nested);
    // If reading Message itself throws, the result is only the type name, such as
    // "System.InvalidOperationException".
    if (nested == nullptr) text += ": " + to_utf8(value);
    return text;
}

}  // namespace test_support
