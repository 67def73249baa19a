// The shell, the real bridge and Mono on the fixture application assembly (tests/fixtures/app),
// and helpers that read the fixture's call log and the bridge's view of an instance.
#pragma once

#import <Foundation/Foundation.h>

#include <stdint.h>

#include <string>
#include <vector>

#include <mono/metadata/object.h>

#include "bridge/bridge.h"
#include "mono_host.h"

@class MainWindow;

namespace integration {

// Starts the host once per process: launcher_setup() first, as the executable does.
test_support::MonoHost& host();

// A static method of KestavoFixture.Probes or .CallLog ("Type:Method(args)"); a managed
// exception fails the current test and gives null.
MonoObject* call_fixture(const std::string& description, void** args);
MonoString* managed_string(const char* utf8);

// KestavoFixture.CallLog; a call is "<Objective-C class>.<selector>" or "<class>.(handle)".
namespace log {
std::vector<std::string> names();
int64_t count(const std::string& call);
int64_t total();
id last_receiver(const std::string& call);
std::string last_receiver_type(const std::string& call);
int32_t last_argument_count(const std::string& call);
std::string last_argument_type(const std::string& call, int32_t index);
void* last_argument_handle(const std::string& call, int32_t index);
std::string last_argument_text(const std::string& call, int32_t index);
void reset();
void throw_from(const char* call);  // nullptr: no call throws
void set_conformance_answer(int32_t answer);
void set_policy_answer(const char* answer);
}  // namespace log

// The handle word as the bridge reads it, through getGCHandle.
int32_t handle_word(id object);
// The peer's flags byte (Foundation.NSObject's `flags` field).
uint8_t peer_flags(MonoObject* peer);
MonoObject* managed_peer(id object);  // bridge_get_managed_object_fast; fails the test on an exception
std::string class_name(MonoObject* object);
MonoMethod* resolve(MethodDefReference token);

// The exported methods of exported_methods.def.
struct ExportedMethod {
    const char* objc_class;
    const char* selector;
    const char* type_encoding;
    int trampoline;
    MethodDefReference token;
};
const std::vector<ExportedMethod>& exported_methods();
inline bool is_constructor(const ExportedMethod& method) {
    const std::string selector = method.selector;
    return selector == "init" || selector == "initWithCoder:";
}

// Runs `body` on a new thread and waits for it, so that no managed reference it handles stays on
// this thread's stack, where the collector would see it.
void run_on_fresh_thread(void (*body)(void*), void* context);

// Collects until `done` holds, waiting for finalizers between rounds; false if it never does.
bool collect_until(bool (*done)(void*), void* context);

// A new MainWindow made through an initialiser it does not export: no managed object yet.
// The caller owns it.
MainWindow* new_unexported_window();

// An autorelease pool for the scope.
class Pool {
public:
    Pool() : pool_([[NSAutoreleasePool alloc] init]) {}
    ~Pool() { [pool_ release]; }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

private:
    NSAutoreleasePool* pool_;
};

}  // namespace integration
