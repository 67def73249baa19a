#include "integration_host.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>

#import "classes/application_classes.h"
#include "objc_send/objc_send.h"
#include "setup/launcher_setup.h"

namespace integration {
namespace {

const char kCallLog[] = "KestavoFixture.CallLog:";

MonoObject* log_call(const std::string& method, void** args) {
    return call_fixture(kCallLog + method, args);
}

template <typename T>
T unboxed(MonoObject* boxed) {
    if (boxed == nullptr) return T();
    return *static_cast<T*>(mono_object_unbox(boxed));
}

}  // namespace

test_support::MonoHost& host() {
    if (!test_support::MonoHost::started()) {
        if (launcher_setup() != 0) {
            fprintf(stderr, "integration tests: launcher_setup failed\n");
            abort();
        }
    }
    test_support::HostConfig config;
    config.assemblies_dir = KESTAVO_FIXTURE_APP_DIR;
    config.assemblies = {"PlatformBinding", "Kestavo"};
    return test_support::MonoHost::start(config);
}

MonoObject* call_fixture(const std::string& description, void** args) {
    std::string error;
    MonoObject* result = host().invoke_static("Kestavo", description, args, &error);
    EXPECT_EQ(error, "") << "in " << description;
    return result;
}

MonoString* managed_string(const char* utf8) {
    mono_jit_thread_attach(mono_get_root_domain());
    return mono_string_new(mono_domain_get(), utf8);
}

namespace log {

std::vector<std::string> names() {
    const std::string all = test_support::MonoHost::to_utf8(log_call("Names()", nullptr));
    std::vector<std::string> split;
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find('\n', start), all.size());
        split.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

int64_t count(const std::string& call) {
    void* args[] = {managed_string(call.c_str())};
    return unboxed<int64_t>(log_call("Count(string)", args));
}

int64_t total() {
    return unboxed<int64_t>(log_call("TotalCount()", nullptr));
}

id last_receiver(const std::string& call) {
    void* args[] = {managed_string(call.c_str())};
    return unboxed<id>(log_call("LastReceiverHandle(string)", args));
}

std::string last_receiver_type(const std::string& call) {
    void* args[] = {managed_string(call.c_str())};
    return test_support::MonoHost::to_utf8(log_call("LastReceiverType(string)", args));
}

int32_t last_argument_count(const std::string& call) {
    void* args[] = {managed_string(call.c_str())};
    return unboxed<int32_t>(log_call("LastArgumentCount(string)", args));
}

std::string last_argument_type(const std::string& call, int32_t index) {
    void* args[] = {managed_string(call.c_str()), &index};
    return test_support::MonoHost::to_utf8(log_call("LastArgumentType(string,int)", args));
}

void* last_argument_handle(const std::string& call, int32_t index) {
    void* args[] = {managed_string(call.c_str()), &index};
    return unboxed<void*>(log_call("LastArgumentHandle(string,int)", args));
}

std::string last_argument_text(const std::string& call, int32_t index) {
    void* args[] = {managed_string(call.c_str()), &index};
    MonoObject* argument = log_call("LastArgument(string,int)", args);
    if (argument == nullptr) return "(null)";
    if (mono_object_get_class(argument) != mono_get_string_class()) return "(not a string)";
    return test_support::MonoHost::to_utf8(argument);
}

void reset() {
    log_call("Reset()", nullptr);
}

void throw_from(const char* call) {
    void* args[] = {call ? managed_string(call) : nullptr};
    log_call("ThrowFrom(string)", args);
}

void set_conformance_answer(int32_t answer) {
    void* args[] = {&answer};
    log_call("SetConformanceAnswer(int)", args);
}

void set_policy_answer(const char* answer) {
    void* args[] = {managed_string(answer)};
    log_call("SetPolicyAnswer(string)", args);
}

}  // namespace log

int32_t handle_word(id object) {
    return objc_send<int32_t>(object, sel_registerName("getGCHandle"));
}

uint8_t peer_flags(MonoObject* peer) {
    MonoClass* ns_object = host().find_class("PlatformBinding", "Foundation", "NSObject");
    MonoClassField* field = mono_class_get_field_from_name(ns_object, "flags");
    if (field == nullptr) {
        ADD_FAILURE() << "Foundation.NSObject has no field 'flags'";
        return 0;
    }
    uint8_t flags = 0;
    mono_field_get_value(peer, field, &flags);
    return flags;
}

MonoObject* managed_peer(id object) {
    uint32_t exception_gchandle = 0;
    MonoObject* peer = bridge_get_managed_object_fast(object, &exception_gchandle);
    if (exception_gchandle != 0) {
        ADD_FAILURE() << "finding the managed peer failed: "
                      << test_support::MonoHost::describe_exception(mono_gchandle_get_target(exception_gchandle));
        mono_gchandle_free(exception_gchandle);
        return nullptr;
    }
    return peer;
}

std::string class_name(MonoObject* object) {
    if (object == nullptr) return "(null)";
    MonoClass* klass = mono_object_get_class(object);
    return std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass);
}

MonoMethod* resolve(MethodDefReference token) {
    uint32_t exception_gchandle = 0;
    MonoObject* reflection = bridge_method_from_token(token, &exception_gchandle);
    if (exception_gchandle != 0) {
        ADD_FAILURE() << "token 0x" << std::hex << token.packed << " did not resolve";
        mono_gchandle_free(exception_gchandle);
        return nullptr;
    }
    return bridge_method_of_reflection(reflection);
}

const std::vector<ExportedMethod>& exported_methods() {
    static const std::vector<ExportedMethod> methods = {
#define EXPORTED_METHOD(objc_class, selector, type_encoding, trampoline, token) \
    {objc_class, selector, type_encoding, trampoline, MethodDefReference{token}},
#include "classes/exported_methods.def"
    };
    return methods;
}

namespace {

struct ThreadCall {
    void (*body)(void*);
    void* context;
};

void* thread_main(void* raw) {
    ThreadCall* call = static_cast<ThreadCall*>(raw);
    {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        call->body(call->context);
        [pool release];
    }
    return nullptr;  // the thread stays attached until it ends, as the trampolines leave it
}

}  // namespace

void run_on_fresh_thread(void (*body)(void*), void* context) {
    ThreadCall call{body, context};
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, thread_main, &call), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

bool collect_until(bool (*done)(void*), void* context) {
    MonoClass* gc = mono_class_from_name(mono_get_corlib(), "System", "GC");
    MonoMethod* wait = mono_class_get_method_from_name(gc, "WaitForPendingFinalizers", 0);
    for (int round = 0; round < 40; ++round) {
        if (done(context)) return true;
        mono_gc_collect(mono_gc_max_generation());
        std::string error;
        host().invoke(wait, nullptr, nullptr, &error);
        EXPECT_EQ(error, "");
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        [pool release];
    }
    return done(context);
}

MainWindow* new_unexported_window() {
    return [[MainWindow alloc] initWithContentRect:NSMakeRect(0, 0, 320, 200)
                                         styleMask:NSTitledWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:YES];
}

}  // namespace integration
