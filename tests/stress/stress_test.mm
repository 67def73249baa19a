// Eight threads send messages to the four application classes, with arguments and results, while
// other threads force collections, construct and destroy instances, and retain and release the
// shared instances (also under the framework-peer lock, as a returned object is retained). No
// call may be lost, no handle leaked, and the run must end: a deadlock hangs it, and CTest's time
// limit turns that into a failure.
//
// Size: KESTAVO_STRESS_MESSAGES messages per sending thread (default kDefaultMessages, which runs
// in well under a minute). The full size:
//   KESTAVO_STRESS_MESSAGES=100000 <build>/tests/stress/stress_tests
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <stdlib.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>

#import "classes/application_classes.h"
#include "bridge/bridge.h"
#include "gchandle_census.h"
#include "integration_host.h"

// A protocol that no class adopts.
@protocol StressUnadoptedProtocol
@end

namespace integration {
namespace {

constexpr int kSenders = 8;
constexpr int64_t kDefaultMessages = 20000;

int64_t messages_per_sender() {
    const char* text = getenv("KESTAVO_STRESS_MESSAGES");
    if (text == nullptr || *text == '\0') return kDefaultMessages;
    char* end = nullptr;
    const long long value = strtoll(text, &end, 10);
    if (*end != '\0' || value <= 0) {
        ADD_FAILURE() << "KESTAVO_STRESS_MESSAGES must be a positive number, not '" << text << "'";
        return kDefaultMessages;
    }
    return value;
}

// Every call that the stress sends, by the name the fixture's call log gives it.
enum Call {
    kSetWebView,
    kGetWebView,
    kWindowAwake,
    kWindowConforms,
    kControllerDidLoad,
    kControllerAwake,
    kControllerConforms,
    kControllerInit,
    kDelegateLaunched,
    kDelegateTerminates,
    kDelegateConforms,
    kDelegateInit,
    kNavigation,
    kNewWindow,
    kPolicyConforms,
    kPolicyInit,
    kCallCount
};

const char* const kCallNames[kCallCount] = {
    "MainWindow.setMainWebView:",
    "MainWindow.MainWebView",
    "MainWindow.awakeFromNib",
    "MainWindow.conformsToProtocol:",
    "MainWindowController.windowDidLoad",
    "MainWindowController.awakeFromNib",
    "MainWindowController.conformsToProtocol:",
    "MainWindowController.init",
    "AppDelegate.applicationDidFinishLaunching:",
    "AppDelegate.applicationWillTerminate:",
    "AppDelegate.conformsToProtocol:",
    "AppDelegate.init",
    "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNavigationAction:request:frame:decisionListener:",
    "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:",
    "Kestavo_LocalOnlyWebPolicyDelegate.conformsToProtocol:",
    "Kestavo_LocalOnlyWebPolicyDelegate.init",
};

using Tally = std::array<int64_t, kCallCount>;

// What every thread shares: the long-lived instances and the arguments they are sent.
struct World {
    MainWindow* window;
    MainWindowController* controller;
    AppDelegate* delegate;
    Kestavo_LocalOnlyWebPolicyDelegate* policy;
    WebView* web_view;
    NSDictionary* action;
    NSURLRequest* request;
    NSNotification* notification;
    id listener;
    int64_t messages;
    // Looked up before the threads start: under hybrid suspension a thread that a trampoline
    // attached is left in the runtime's GC-safe state, where this lookup aborts under contention.
    MonoMethod* new_app_delegate;
    std::atomic<bool> start{false};
    std::atomic<int> senders_running{kSenders};
    std::atomic<int64_t> wrong_results{0};
    std::atomic<int64_t> churned{0};
    std::atomic<int64_t> lock_order_rounds{0};
};

struct Sender {
    World* world;
    int index;
    Tally sent{};
};


void wait_for_start(const World& w) {
    while (!w.start.load()) {
    }
}

void check(World& w, bool fine) {
    if (!fine) ++w.wrong_results;
}

// One message of the rotation; the sender's index staggers the rotation between threads.
void send_one(World& w, int64_t step, Tally& sent) {
    switch (step % 12) {
    case 0:
        [w.window setMainWebView:w.web_view];
        ++sent[kSetWebView];
        break;
    case 1:
        check(w, [w.window MainWebView] == w.web_view);
        ++sent[kGetWebView];
        break;
    case 2:
        [w.window awakeFromNib];
        ++sent[kWindowAwake];
        break;
    case 3:
        check(w, [w.window conformsToProtocol:@protocol(NSObject)]);
        ++sent[kWindowConforms];
        break;
    case 4:
        [w.controller windowDidLoad];
        ++sent[kControllerDidLoad];
        break;
    case 5:
        [w.controller awakeFromNib];
        ++sent[kControllerAwake];
        break;
    case 6:
        check(w, ![w.controller conformsToProtocol:@protocol(StressUnadoptedProtocol)]);
        ++sent[kControllerConforms];
        break;
    case 7:
        [w.delegate applicationDidFinishLaunching:w.notification];
        ++sent[kDelegateLaunched];
        break;
    case 8:
        check(w, [w.delegate conformsToProtocol:@protocol(NSObject)]);
        ++sent[kDelegateConforms];
        break;
    case 9:
        [w.policy webView:w.web_view
            decidePolicyForNavigationAction:w.action
                                    request:w.request
                                      frame:[w.web_view mainFrame]
                           decisionListener:w.listener];
        ++sent[kNavigation];
        break;
    case 10:
        [w.policy webView:w.web_view
            decidePolicyForNewWindowAction:w.action
                                   request:w.request
                              newFrameName:@"stress frame"
                          decisionListener:w.listener];
        ++sent[kNewWindow];
        break;
    default:
        check(w, [w.policy conformsToProtocol:@protocol(NSObject)]);
        ++sent[kPolicyConforms];
        break;
    }
}

void* send_messages(void* raw) {
    Sender* s = static_cast<Sender*>(raw);
    World& w = *s->world;
    wait_for_start(w);
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    for (int64_t i = 0; i < w.messages; ++i) {
        send_one(w, i + s->index, s->sent);
        if (i % 256 == 255) {
            [pool release];
            pool = [[NSAutoreleasePool alloc] init];
        }
    }
    [pool release];
    --w.senders_running;
    return nullptr;
}

void* collect_while_sending(void* raw) {
    World& w = *static_cast<World*>(raw);
    // Attached as a trampoline attaches a thread, and like every thread here never detached: under
    // hybrid suspension the runtime leaves such a thread in its GC-safe state, from which
    // mono_thread_attach and mono_thread_detach abort (in mono_coop_mutex_lock) once their lock is
    // contended. The runtime cleans up after the thread when it exits.
    mono_jit_thread_attach(mono_get_root_domain());
    wait_for_start(w);
    // Nursery and full collections by turns.
    while (w.senders_running.load() > 0) mono_gc_collect(w.churned.load() % 2 ? 0 : mono_gc_max_generation());
    return nullptr;
}

// Makes instances natively and from managed code, sends each a message, and lets each go.
struct Churner {
    World* world;
    Tally sent{};
};

void* churn_instances(void* raw) {
    Churner* c = static_cast<Churner*>(raw);
    World& w = *c->world;
    wait_for_start(w);
    for (int64_t round = 0; w.senders_running.load() > 0; ++round) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        switch (round % 4) {
        case 0: {
            AppDelegate* made = [[AppDelegate alloc] init];
            [made applicationWillTerminate:nil];
            [made release];
            ++c->sent[kDelegateInit];
            ++c->sent[kDelegateTerminates];
            break;
        }
        case 1: {
            MainWindowController* made = [[MainWindowController alloc] init];
            [made windowDidLoad];
            [made release];
            ++c->sent[kControllerInit];
            ++c->sent[kControllerDidLoad];
            break;
        }
        case 2: {
            Kestavo_LocalOnlyWebPolicyDelegate* made = [[Kestavo_LocalOnlyWebPolicyDelegate alloc] init];
            check(w, [made conformsToProtocol:@protocol(NSObject)]);
            [made release];
            ++c->sent[kPolicyInit];
            ++c->sent[kPolicyConforms];
            break;
        }
        default:
            // Managed first: the managed object makes its native instance; only the collector ends it.
            {
                MonoObject* thrown = nullptr;
                mono_runtime_invoke(w.new_app_delegate, nullptr, nullptr, &thrown);
                check(w, thrown == nullptr);
            }
            ++c->sent[kDelegateInit];
            break;
        }
        [pool release];
        ++w.churned;
    }
    return nullptr;
}

// Retains and releases the shared instances, switching their handles, and retains them under the
// framework-peer lock as a trampoline retains a returned object: framework-peer lock first,
// reference-count lock second.
void* retain_and_release(void* raw) {
    World& w = *static_cast<World*>(raw);
    const id shared[] = {w.window, w.controller, w.delegate, w.policy};
    wait_for_start(w);
    for (int64_t round = 0; w.senders_running.load() > 0; ++round) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        const id object = shared[round % 4];
        [object retain];
        [object release];
        bridge_peer_lock();
        [object retain];
        bridge_peer_unlock();
        [object autorelease];
        [pool release];
        ++w.lock_order_rounds;
    }
    return nullptr;
}

bool census_back_to(void* baseline) { return gchandle_census::live() <= *static_cast<int64_t*>(baseline); }

TEST(Stress, EightSendersWithCollectionsChurnAndRetainsLoseNoCallAndLeakNoHandle) {
    Pool pool;
    World w;
    w.messages = messages_per_sender();
    w.new_app_delegate = host().find_method("Kestavo", "KestavoFixture.Probes:NewAppDelegate()");
    ASSERT_NE(w.new_app_delegate, nullptr);
    w.window = new_unexported_window();
    w.controller = [[MainWindowController alloc] init];
    w.delegate = [[AppDelegate alloc] init];
    w.policy = [[Kestavo_LocalOnlyWebPolicyDelegate alloc] init];
    w.web_view = [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 320, 200)];
    w.action = [[NSDictionary alloc] initWithObjectsAndKeys:@"stress", @"WebActionNavigationTypeKey", nil];
    w.request = [[NSURLRequest alloc] initWithURL:[NSURL URLWithString:@"file:///tmp/stress.html"]];
    w.notification = [[NSNotification notificationWithName:@"StressNotification" object:nil] retain];
    w.listener = [[NSObject alloc] init];
    [w.window awakeFromNib];  // the window's managed object is made at its first message
    const id shared[] = {w.window, w.controller, w.delegate, w.policy};
    MonoObject* peers_before[4];
    for (int i = 0; i < 4; ++i) peers_before[i] = managed_peer(shared[i]);
    // Every framework argument gets its managed peer before the count starts.
    Tally warm_up{};
    for (int step = 0; step < 12; ++step) send_one(w, step, warm_up);
    log::reset();
    int64_t baseline = gchandle_census::live();
    const int64_t unknown_before = gchandle_census::unknown_frees();

    std::vector<Sender> senders(kSenders);
    std::vector<pthread_t> sender_threads(kSenders);
    for (int i = 0; i < kSenders; ++i) {
        senders[i].world = &w;
        senders[i].index = i;
        ASSERT_EQ(pthread_create(&sender_threads[i], nullptr, send_messages, &senders[i]), 0);
    }
    Churner churner{&w};
    pthread_t collector, churn, retainer;
    ASSERT_EQ(pthread_create(&collector, nullptr, collect_while_sending, &w), 0);
    ASSERT_EQ(pthread_create(&churn, nullptr, churn_instances, &churner), 0);
    ASSERT_EQ(pthread_create(&retainer, nullptr, retain_and_release, &w), 0);
    w.start = true;
    for (pthread_t thread : sender_threads) pthread_join(thread, nullptr);
    for (pthread_t thread : {collector, churn, retainer}) pthread_join(thread, nullptr);

    // No lost call: each count is exactly what was sent, and nothing else arrived.
    Tally expected = churner.sent;
    for (const Sender& s : senders) {
        for (int call = 0; call < kCallCount; ++call) expected[call] += s.sent[call];
    }
    int64_t expected_total = 0;
    for (int call = 0; call < kCallCount; ++call) {
        EXPECT_EQ(log::count(kCallNames[call]), expected[call]) << kCallNames[call];
        expected_total += expected[call];
    }
    EXPECT_EQ(log::total(), expected_total);
    EXPECT_EQ(w.wrong_results.load(), 0) << "results that came back wrong";
    EXPECT_GT(w.churned.load(), 0);
    EXPECT_GT(w.lock_order_rounds.load(), 0);

    // The shared instances kept their peers, and every retain was given back.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(managed_peer(shared[i]), peers_before[i]) << i;
        EXPECT_EQ([shared[i] retainCount], 2u) << i;  // ours and the peer's
    }

    // No leaked handle: once the churned instances are gone, the handles are back to the count
    // before the run. Handles are never freed twice.
    log::reset();  // the log lets go of the last arguments it kept
    EXPECT_TRUE(collect_until(census_back_to, &baseline))
        << gchandle_census::live() << " handles live, " << baseline << " before the run";
    EXPECT_EQ(gchandle_census::unknown_frees(), unknown_before);

    [w.window setMainWebView:nil];
    for (id object : shared) [object release];
    for (id object : {(id)w.web_view, (id)w.action, (id)w.request, (id)w.notification, w.listener}) [object release];
}

}  // namespace
}  // namespace integration
