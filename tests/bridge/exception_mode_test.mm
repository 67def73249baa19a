// Surfacing a pending managed exception in each managed-exception mode.
#import <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <mono/metadata/exception.h>
#include <mono/metadata/threads.h>

#include <objc/runtime.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

// A pending 8027 exception about `object`, as the receiver check makes it.
uint32_t pending_marshal_failure(id object) {
    uint32_t exception_gchandle = 0;
    bridge_check_collected_peer(nullptr, sel_registerName("awakeFromNib"), object,
                                fixture_method("UserObject:Touch()"), &exception_gchandle);
    return exception_gchandle;
}

TEST(BridgeExceptionModes, NoPendingExceptionReturns) {
    host();
    for (int32_t mode : {MANAGED_EXCEPTION_MODE_RAISE_MANAGED, MANAGED_EXCEPTION_MODE_THROW_OBJC,
                         MANAGED_EXCEPTION_MODE_ABORT}) {
        marshal_managed_exception_mode = mode;
        bridge_process_managed_exception_handle(0);
    }
    marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_RAISE_MANAGED;
    SUCCEED() << "every mode returned for handle 0";
}

// The default mode is covered in marshal_failure_test: the exception is caught by managed code.

// Surfaces the pending exception on a thread of its own, where no C++ handler stands between
// the throw and the Objective-C runtime's handler of uncaught exceptions.
extern "C" void* surface_on_plain_thread(void* exception_gchandle) {
    mono_thread_attach(mono_get_root_domain());
    bridge_process_managed_exception_handle(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(exception_gchandle)));
    return nullptr;
}

TEST(BridgeExceptionModesDeathTest, ObjectiveCModeThrowsAnNSExceptionNamedAfterTheManagedType) {
    // g++'s Objective-C++ cannot inspect a caught Objective-C exception of the GNU runtime, so
    // the exception is left uncaught: the runtime's handler reports its name and reason.
    EXPECT_DEATH(
        {
            host();
            marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_THROW_OBJC;
            const uintptr_t pending = pending_marshal_failure(nil);
            pthread_t thread;
            pthread_create(&thread, nullptr, surface_on_plain_thread, reinterpret_cast<void*>(pending));
            pthread_join(thread, nullptr);
        },
        "Kestavo\\.Bridging\\.RuntimeException.*Failed to marshal the Objective-C object");
}

TEST(BridgeExceptionModesDeathTest, AbortModeLogsTheExceptionAndAborts) {
    EXPECT_DEATH(
        {
            host();
            marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_ABORT;
            bridge_process_managed_exception_handle(pending_marshal_failure(nil));
        },
        "Unhandled managed exception: Kestavo.Bridging.RuntimeException: Failed to marshal the Objective-C object");
}

TEST(BridgeExceptionModesDeathTest, AbortModeWritesTheExceptionOnOneLine) {
    EXPECT_DEATH(
        {
            host();
            marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_ABORT;
            MonoException* exception = mono_exception_from_name_msg(mono_get_corlib(), "System", "InvalidOperationException",
                                                                    "first line\nsecond\x1b[0m\\");
            bridge_process_managed_exception_handle(mono_gchandle_new(reinterpret_cast<MonoObject*>(exception), false));
        },
        "Unhandled managed exception: System\\.InvalidOperationException: first line\\\\nsecond\\\\x1b\\[0m\\\\\\\\\n");
}

TEST(BridgeExceptionModesDeathTest, AnUnknownModeRaisesAsAManagedException) {
    // Without a managed frame to catch it, a raised managed exception ends the process as unhandled.
    EXPECT_DEATH(
        {
            host();
            marshal_managed_exception_mode = 99;
            bridge_process_managed_exception_handle(pending_marshal_failure(nil));
        },
        "unknown managed-exception mode 99");
}

}  // namespace
}  // namespace bridge_tests
