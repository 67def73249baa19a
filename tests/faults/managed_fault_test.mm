// Faults behind the trampolines, on the fixture application: an exception thrown by every managed
// method, and failures before the invocation under each managed-exception mode. After each, the
// process must stay sound: the same message works again and no lock or retain is left behind.
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <functional>
#include <string>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>
#include <objc/runtime.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"
#include "trampolines/trampolines.h"

namespace integration {
namespace {

constexpr MethodDefReference kMissingRow{0x7f00e};  // MethodDef row 0x7f0 of Kestavo, which has no such row
constexpr char kMissingRowText[] = "names row 0x7f0 of 'Kestavo'";

using Send = std::function<void()>;

extern "C" void run_send(void* raw) { (*static_cast<Send*>(raw))(); }

// Runs `send` under a managed caller: "" when it returns, else "type|code|message" of what unwound.
std::string caught_by_managed_caller(Send send) {
    void* function = reinterpret_cast<void*>(run_send);
    void* argument = &send;
    void* args[] = {&function, &argument};
    const std::string caught =
        test_support::MonoHost::to_utf8(call_fixture("KestavoFixture.Probes:CatchFromNative(intptr,intptr)", args));
#if defined(__SANITIZE_ADDRESS__)
    // The runtime unwound native frames without telling AddressSanitizer; their poison is stale.
    __asan_handle_no_return();
#endif
    return caught;
}

std::string thrown_text(const std::string& call) {
    return "KestavoFixture.FixtureException|0|thrown by " + call + " as the test asked";
}

// An object of `archived` decoded as an instance of `decoded_class`, through its initWithCoder:.
id decode_as(id archived, NSString* archived_class, NSString* decoded_class) {
    NSData* archive = [NSArchiver archivedDataWithRootObject:archived];
    NSUnarchiver* unarchiver = [[[NSUnarchiver alloc] initForReadingWithData:archive] autorelease];
    [unarchiver decodeClassName:archived_class asClassName:decoded_class];
    return [unarchiver decodeObject];
}

// A collection on another thread: the collector takes the framework-peer lock, so this returns
// only while no thread has left that lock taken.
void* collect_on_this_thread(void*) {
    mono_jit_thread_attach(mono_get_root_domain());
    mono_gc_collect(mono_gc_max_generation());
    return nullptr;
}

void collect_on_another_thread() {
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, collect_on_this_thread, nullptr), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

class ManagedFaults : public ::testing::Test {
protected:
    void SetUp() override {
        log::reset();
        window = new_unexported_window();
        controller = [[MainWindowController alloc] init];
        delegate = [[AppDelegate alloc] init];
        policy = [[Kestavo_LocalOnlyWebPolicyDelegate alloc] init];
        web_view = [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 320, 200)];
        [window awakeFromNib];  // the window's managed object is made at its first message
    }

    void TearDown() override {
        log::throw_from(nullptr);
        marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_RAISE_MANAGED;
        for (id object : {(id)window, (id)controller, (id)delegate, (id)policy, (id)web_view}) [object release];
        log::reset();
    }

    id receiver_of(const std::string& objc_class) const {
        if (objc_class == "MainWindow") return window;
        if (objc_class == "MainWindowController") return controller;
        if (objc_class == "AppDelegate") return delegate;
        return policy;
    }

    // How to send an exported message; a constructor makes a new instance each time.
    Send sender_for(const ExportedMethod& method) {
        const std::string selector = method.selector;
        const SEL sel = sel_registerName(method.selector);
        const id receiver = receiver_of(method.objc_class);
        Class klass = objc_getClass(method.objc_class);
        if (selector == "init") return [=] { [[klass alloc] init]; };
        if (selector == "initWithCoder:") {
            const bool is_window = std::string(method.objc_class) == "MainWindow";
            return [=] {
                Pool pool;
                if (is_window) {
                    decode_as(window, @"MainWindow", @"MainWindow");
                } else {
                    NSWindowController* plain = [[[NSWindowController alloc] initWithWindow:nil] autorelease];
                    decode_as(plain, @"NSWindowController", @"MainWindowController");
                }
            };
        }
        NSNotification* notification = [NSNotification notificationWithName:@"FaultNotice" object:nil];
        NSDictionary* action = [NSDictionary dictionaryWithObject:@"value" forKey:@"key"];
        NSURLRequest* request = [NSURLRequest requestWithURL:[NSURL URLWithString:@"file:///tmp/page.html"]];
        WebView* view = web_view;
        if (selector == "MainWebView") return [=] { objc_send<id>(receiver, sel); };
        if (selector == "setMainWebView:") return [=] { objc_send<void>(receiver, sel, view); };
        if (selector == "conformsToProtocol:") {
            return [=] { objc_send<signed char>(receiver, sel, static_cast<void*>(@protocol(NSObject))); };
        }
        if (selector == "applicationDidFinishLaunching:" || selector == "applicationWillTerminate:") {
            return [=] { objc_send<void>(receiver, sel, notification); };
        }
        if (selector == "webView:decidePolicyForNavigationAction:request:frame:decisionListener:") {
            return [=] {
                objc_send<void>(receiver, sel, view, action, request, [view mainFrame], [[NSObject new] autorelease]);
            };
        }
        if (selector == "webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:") {
            return [=] {
                objc_send<void>(receiver, sel, view, action, request, @"name", [[NSObject new] autorelease]);
            };
        }
        return [=] { objc_send<void>(receiver, sel); };  // awakeFromNib, windowDidLoad
    }

    Pool pool;
    MainWindow* window = nil;
    MainWindowController* controller = nil;
    AppDelegate* delegate = nil;
    Kestavo_LocalOnlyWebPolicyDelegate* policy = nil;
    WebView* web_view = nil;
};

TEST_F(ManagedFaults, EveryManagedMethodsExceptionUnwindsToTheManagedCallerAndLeavesTheProcessSound) {
    const id shared[] = {window, controller, delegate, policy};
    NSUInteger retain_counts[4];
    for (int i = 0; i < 4; ++i) retain_counts[i] = [shared[i] retainCount];
    int methods = 0;
    for (const ExportedMethod& method : exported_methods()) {
        const std::string call = std::string(method.objc_class) + "." + method.selector;
        SCOPED_TRACE(call);
        const Send send = sender_for(method);
        const int64_t before = log::count(call);
        log::throw_from(call.c_str());
        EXPECT_EQ(caught_by_managed_caller(send), thrown_text(call));
        log::throw_from(nullptr);
        EXPECT_EQ(log::count(call), before + 1);
        // The same message works afterwards.
        EXPECT_EQ(caught_by_managed_caller(send), "");
        EXPECT_EQ(log::count(call), before + 2);
        ++methods;
    }
    EXPECT_EQ(methods, 18);  // thirteen methods and five constructors
    // No exception left a retain behind on the shared instances, or the framework-peer lock taken.
    for (int i = 0; i < 4; ++i) EXPECT_EQ([shared[i] retainCount], retain_counts[i]) << i;
    collect_on_another_thread();
    EXPECT_EQ(objc_send<id>(window, @selector(MainWebView)), web_view);
}

// A failure before the invocation, through each shape of trampoline, with an unresolvable token.
struct FailingCall {
    const char* shape;
    std::function<void(ManagedFaults&)> send;
};

std::vector<FailingCall> failing_calls() {
    return {
        {"no result (6)",
         [](ManagedFaults&) {
             MonoMethod* cache = nullptr;
             native_to_managed_trampoline_6([AppDelegate alloc], @selector(awakeFromNib), &cache, kMissingRow);
         }},
        {"BOOL result (5)",
         [](ManagedFaults&) {
             MonoMethod* cache = nullptr;
             native_to_managed_trampoline_5([AppDelegate alloc], @selector(conformsToProtocol:), &cache, nullptr,
                                            kMissingRow);
         }},
        {"object result (31)",
         [](ManagedFaults&) {
             MonoMethod* cache = nullptr;
             native_to_managed_trampoline_31([AppDelegate alloc], @selector(MainWebView), &cache, kMissingRow);
         }},
        {"constructor (1)",
         [](ManagedFaults&) {
             MonoMethod* cache = nullptr;
             bool call_super = false;
             native_to_managed_trampoline_1([AppDelegate alloc], @selector(init), &cache, &call_super, kMissingRow);
         }},
        {"policy decision (8)",
         [](ManagedFaults&) {
             MonoMethod* cache = nullptr;
             native_to_managed_trampoline_8([AppDelegate alloc], @selector(webView:decidePolicyForNavigationAction:
                                                                             request:frame:decisionListener:),
                                            &cache, nil, nil, nil, nil, nil, kMissingRow);
         }},
    };
}

TEST_F(ManagedFaults, InTheDefaultModeAFailureRaisesAManagedRuntimeException) {
    for (const FailingCall& failing : failing_calls()) {
        SCOPED_TRACE(failing.shape);
        const std::string caught = caught_by_managed_caller([&] { failing.send(*this); });
        EXPECT_EQ(caught.rfind("Kestavo.Bridging.RuntimeException|8023|", 0), 0u) << caught;
        EXPECT_NE(caught.find(kMissingRowText), std::string::npos) << caught;
    }
    collect_on_another_thread();
}

using ManagedFaultsDeathTest = ManagedFaults;

struct PlainThreadCall {
    const FailingCall* failing;
    ManagedFaults* test;
};

void* send_on_plain_thread(void* raw) {
    PlainThreadCall* call = static_cast<PlainThreadCall*>(raw);
    call->failing->send(*call->test);
    return nullptr;
}

void send_in_objective_c_mode_on_plain_thread(const FailingCall& failing, ManagedFaults& test) {
    marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_THROW_OBJC;
    PlainThreadCall call{&failing, &test};
    pthread_t thread;
    pthread_create(&thread, nullptr, send_on_plain_thread, &call);
    pthread_join(thread, nullptr);
}

// g++'s Objective-C++ cannot catch an Objective-C exception of the GNU runtime (its C++
// personality routine faults on one), so the exception is thrown on a thread with no handler
// above it and reaches the handler of uncaught exceptions, which reports it and aborts.
TEST_F(ManagedFaultsDeathTest, InObjectiveCModeAFailureThrowsAnNSExceptionNamedAfterTheManagedType) {
    for (const FailingCall& failing : failing_calls()) {
        SCOPED_TRACE(failing.shape);
        EXPECT_EXIT(send_in_objective_c_mode_on_plain_thread(failing, *this), ::testing::KilledBySignal(SIGABRT),
                    "uncaught Kestavo.Bridging.RuntimeException: .*names row 0x7f0 of 'Kestavo'");
    }
}

TEST_F(ManagedFaultsDeathTest, InAbortModeAFailureEndsTheProcessWithTheExceptionsText) {
    for (const FailingCall& failing : failing_calls()) {
        SCOPED_TRACE(failing.shape);
        EXPECT_EXIT(
            {
                marshal_managed_exception_mode = MANAGED_EXCEPTION_MODE_ABORT;
                failing.send(*this);
            },
            ::testing::KilledBySignal(SIGABRT),
            "Unhandled managed exception: Kestavo.Bridging.RuntimeException: .*names row 0x7f0 of 'Kestavo'");
    }
}

// The mode governs the exception handles of failures before the invocation; the managed method's
// own exception always unwinds as a managed exception.
TEST_F(ManagedFaults, TheModeDoesNotChangeHowTheManagedMethodsOwnExceptionUnwinds) {
    for (int32_t mode : {MANAGED_EXCEPTION_MODE_RAISE_MANAGED, MANAGED_EXCEPTION_MODE_THROW_OBJC,
                         MANAGED_EXCEPTION_MODE_ABORT}) {
        SCOPED_TRACE(mode);
        marshal_managed_exception_mode = mode;
        log::throw_from("MainWindow.awakeFromNib");
        EXPECT_EQ(caught_by_managed_caller([this] { [window awakeFromNib]; }), thrown_text("MainWindow.awakeFromNib"));
        log::throw_from(nullptr);
    }
}

void* send_awake_from_nib(void* window) {
    [static_cast<MainWindow*>(window) awakeFromNib];
    return nullptr;
}

// With no managed frame above it, the managed exception is unhandled: the runtime reports it and
// ends the process with status 1.
TEST_F(ManagedFaultsDeathTest, AnExceptionWithNoManagedCallerEndsTheProcessAsTheRuntimeDecides) {
    EXPECT_EXIT(
        {
            log::throw_from("MainWindow.awakeFromNib");
            pthread_t thread;
            pthread_create(&thread, nullptr, send_awake_from_nib, window);
            pthread_join(thread, nullptr);
        },
        ::testing::ExitedWithCode(1),
        "Unhandled Exception:\n.*KestavoFixture.FixtureException: thrown by MainWindow.awakeFromNib as the test asked");
}

}  // namespace
}  // namespace integration
