// Failures on the way into managed code surface through the real
// bridge_process_managed_exception_handle, in the managed-exception mode in force.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"
#include "trampolines/trampolines.h"

namespace integration {
namespace {

// One message through trampoline 6, as an exported method without arguments makes it.
struct TrampolineCall {
    id receiver;
    MethodDefReference token;
    MonoMethod* cache;
};

extern "C" void call_trampoline_6(void* raw) {
    TrampolineCall* call = static_cast<TrampolineCall*>(raw);
    native_to_managed_trampoline_6(call->receiver, @selector(awakeFromNib), &call->cache, call->token);
}

extern "C" void send_awake_from_nib(void* receiver) {
    objc_send<void>(static_cast<id>(receiver), @selector(awakeFromNib));
}

// Runs `function(argument)` under a managed caller; "" or "type|code|message" of what unwound.
std::string caught_by_managed_caller(void (*function)(void*), void* argument) {
    void* function_pointer = reinterpret_cast<void*>(function);
    void* args[] = {&function_pointer, &argument};
    return test_support::MonoHost::to_utf8(call_fixture("KestavoFixture.Probes:CatchFromNative(intptr,intptr)", args));
}

std::string prefix_of(const std::string& text, size_t parts) {
    size_t end = 0;
    for (size_t i = 0; i < parts && end != std::string::npos; ++i) end = text.find('|', end == 0 ? 0 : end + 1);
    return end == std::string::npos ? text : text.substr(0, end);
}

TEST(Failures, AFailureBeforeTheInvocationRaisesAManagedExceptionThatAManagedCallerCatches) {
    Pool pool;
    log::reset();
    MainWindow* window = new_unexported_window();
    [window awakeFromNib];  // the window has its managed object from here on
    struct Case {
        id receiver;
        uint32_t token;
        const char* expected;  // type|code
        bool cache_filled;
    };
    const Case cases[] = {
        {window, 0x7f00e, "Kestavo.Bridging.RuntimeException|8023", false},  // no MethodDef row 0x7f0 in Kestavo
        {window, 0x1fe, "Kestavo.Bridging.RuntimeException|8021", false},    // assembly index 127
        {window, 0x40f, "Kestavo.Bridging.RuntimeException|8020", false},    // the long form
        {nil, 0x40e, "Kestavo.Bridging.RuntimeException|8027", true},        // no receiver: resolved, then refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.token));
        TrampolineCall call{c.receiver, MethodDefReference{c.token}, nullptr};
        const std::string caught = caught_by_managed_caller(call_trampoline_6, &call);
        EXPECT_EQ(prefix_of(caught, 2), c.expected) << caught;
        EXPECT_EQ(call.cache != nullptr, c.cache_filled);
    }
    EXPECT_EQ(log::count("MainWindow.awakeFromNib"), 1);  // only the first, real message ran it
    [window release];
}

TEST(Failures, TheReceiverFailureNamesTheSelectorAndTheClass) {
    Pool pool;
    TrampolineCall call{nil, 0x40e, nullptr};
    const std::string caught = caught_by_managed_caller(call_trampoline_6, &call);
    EXPECT_NE(caught.find("Failed to marshal the Objective-C object"), std::string::npos) << caught;
    EXPECT_NE(caught.find("Selector: awakeFromNib"), std::string::npos) << caught;
    EXPECT_NE(caught.find("Method: Kestavo.MainWindow:AwakeFromNib ()"), std::string::npos) << caught;
}

TEST(Failures, AnExceptionThrownByTheManagedMethodUnwindsToTheManagedCaller) {
    Pool pool;
    log::reset();
    MainWindow* window = new_unexported_window();
    [window awakeFromNib];
    log::throw_from("MainWindow.awakeFromNib");
    const std::string caught = caught_by_managed_caller(send_awake_from_nib, window);
    log::throw_from(nullptr);
    EXPECT_EQ(caught, "KestavoFixture.FixtureException|0|thrown by MainWindow.awakeFromNib as the test asked");
    EXPECT_EQ(log::count("MainWindow.awakeFromNib"), 2);
    // The trampoline is usable afterwards.
    EXPECT_EQ(caught_by_managed_caller(send_awake_from_nib, window), "");
    EXPECT_EQ(log::count("MainWindow.awakeFromNib"), 3);
    [window release];
}

void send_unresolvable_in_abort_mode() {
    marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_ABORT;
    AppDelegate* delegate = [[AppDelegate alloc] init];
    TrampolineCall call{delegate, 0x7f00e, nullptr};
    call_trampoline_6(&call);
}

TEST(FailuresDeathTest, InAbortModeAnUnresolvableTokenEndsTheProcessWithTheException) {
    // Under Mono's default hybrid suspend the trampoline may run in the GC-safe state; the report
    // must still print the thrown exception before it aborts.
    EXPECT_DEATH(send_unresolvable_in_abort_mode(),
                 "Unhandled managed exception: Kestavo.Bridging.RuntimeException: .*names row 0x7f0 of 'Kestavo'");
}

}  // namespace
}  // namespace integration
