// Many threads send exported messages at once while another thread keeps the collector busy:
// every call arrives, and every instance keeps its one managed peer.
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <string>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"

namespace integration {
namespace {

constexpr int kThreads = 8;
constexpr int kMessagesPerThread = 300;

struct Receivers {
    MainWindow* window;
    MainWindowController* controller;
    AppDelegate* delegate;
    Kestavo_LocalOnlyWebPolicyDelegate* policy;
    WebView* web_view;
    NSDictionary* action;
    NSURLRequest* request;
    id listener;
    std::atomic<bool>* start;
};

void* send_messages(void* raw) {
    Receivers* r = static_cast<Receivers*>(raw);
    while (!r->start->load()) {
    }
    for (int i = 0; i < kMessagesPerThread; ++i) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        [r->window setMainWebView:r->web_view];
        [r->window MainWebView];
        [r->window retain];  // each retain and release may switch the handle
        [r->window release];
        [r->controller windowDidLoad];
        [r->delegate applicationDidFinishLaunching:nil];
        [r->policy webView:r->web_view
            decidePolicyForNewWindowAction:r->action
                                   request:r->request
                              newFrameName:@"frame"
                          decisionListener:r->listener];
        // A delegate made natively and left to its peer alone: collectable while others run.
        [[[AppDelegate alloc] init] release];
        [pool release];
    }
    return nullptr;  // the thread stays attached until it ends, as the trampolines leave it
}

void* collect_until_stopped(void* raw) {
    std::atomic<bool>* stop = static_cast<std::atomic<bool>*>(raw);
    mono_thread_attach(mono_get_root_domain());
    while (!stop->load()) mono_gc_collect(mono_gc_max_generation());
    return nullptr;
}

TEST(Concurrency, EveryMessageFromEightThreadsArrivesWhileTheCollectorRuns) {
    Pool pool;
    log::reset();
    std::atomic<bool> start{false};
    std::atomic<bool> stop{false};
    Receivers receivers{
        new_unexported_window(),
        [[MainWindowController alloc] init],
        [[AppDelegate alloc] init],
        [[Kestavo_LocalOnlyWebPolicyDelegate alloc] init],
        [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 320, 200)],
        [NSDictionary dictionary],
        [NSURLRequest requestWithURL:[NSURL URLWithString:@"file:///tmp/page.html"]],
        [[[NSObject alloc] init] autorelease],
        &start,
    };
    // The window's managed object is made at its first exported message; make it here, once.
    [receivers.window awakeFromNib];
    MonoObject* peers_before[] = {managed_peer(receivers.window), managed_peer(receivers.controller),
                                  managed_peer(receivers.delegate), managed_peer(receivers.policy)};

    pthread_t collector;
    ASSERT_EQ(pthread_create(&collector, nullptr, collect_until_stopped, &stop), 0);
    std::vector<pthread_t> senders(kThreads);
    for (pthread_t& thread : senders) ASSERT_EQ(pthread_create(&thread, nullptr, send_messages, &receivers), 0);
    start = true;
    for (pthread_t thread : senders) pthread_join(thread, nullptr);
    stop = true;
    pthread_join(collector, nullptr);

    const int64_t expected = static_cast<int64_t>(kThreads) * kMessagesPerThread;
    for (const char* call : {"MainWindow.setMainWebView:", "MainWindow.MainWebView", "MainWindowController.windowDidLoad",
                             "AppDelegate.applicationDidFinishLaunching:",
                             "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNewWindowAction:request:"
                             "newFrameName:decisionListener:"}) {
        EXPECT_EQ(log::count(call), expected) << call;
    }
    // Plus the delegate made by this test.
    EXPECT_EQ(log::count("AppDelegate.init"), expected + 1);
    EXPECT_EQ(log::count("MainWindow.(handle)"), 1);  // no second peer was made for the window
    // Plus the three inits, the window's first awakeFromNib and the peer it made.
    EXPECT_EQ(log::total(), 6 * expected + 5);
    const id natives[] = {receivers.window, receivers.controller, receivers.delegate, receivers.policy};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(managed_peer(natives[i]), peers_before[i]) << i;
        EXPECT_EQ([natives[i] retainCount], 2u) << i;  // ours and the peer's: every retain was released
    }
    EXPECT_EQ([receivers.window MainWebView], receivers.web_view);

    [receivers.window setMainWebView:nil];
    for (id native : natives) [native release];
    [receivers.web_view release];
}

}  // namespace
}  // namespace integration
