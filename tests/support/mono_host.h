// An in-process Mono host for integration tests.
//
// Start it once per process with MonoHost::start(config): it initialises Mono with the
// config's assemblies directory first on the search path (the system class libraries after
// it), loads the listed assemblies, runs config.before_initialize (a test may hand the bridge
// its own registration table there) and calls Kestavo.Bridging.Runtime.Initialize. Later calls of
// start() return the same host and ignore their config. Tests then find and invoke managed
// methods with the helpers below; invoke() turns a thrown exception into text, so a test
// can report it. application_host.h starts the host on the real application's assemblies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <mono/metadata/object.h>

namespace test_support {

struct HostConfig {
    std::string assemblies_dir;            // searched before the system class libraries
    std::vector<std::string> assemblies;   // simple names, loaded in this order
    std::function<void()> before_initialize;
    bool initialize_runtime = true;        // call Kestavo.Bridging.Runtime.Initialize
};

class MonoHost {
public:
    static MonoHost& start(const HostConfig& config);
    static bool started();
    // The started host (also while before_initialize runs); fails clearly before start().
    static MonoHost& current();

    MonoImage* image(const std::string& assembly) const;
    MonoClass* find_class(const std::string& assembly, const char* name_space, const char* name) const;
    // `description` as mono_method_desc reads it, e.g. "Ns.Type:Method(intptr,bool)".
    MonoMethod* find_method(const std::string& assembly, const std::string& description) const;

    // Invokes `method`; a thrown exception is described in *exception_text (empty otherwise).
    MonoObject* invoke(MonoMethod* method, void* receiver, void** args, std::string* exception_text) const;
    // The same for a static method named by description; fails the process clearly if absent.
    MonoObject* invoke_static(const std::string& assembly, const std::string& description, void** args,
                              std::string* exception_text) const;

    // Description of a managed exception object: "Type: message".
    static std::string describe_exception(MonoObject* exception);
    static std::string to_utf8(MonoObject* managed_string);

private:
    explicit MonoHost(const HostConfig& config);
    std::vector<std::pair<std::string, MonoImage*>> images_;
};

}  // namespace test_support
