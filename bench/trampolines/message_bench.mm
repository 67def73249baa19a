// Messages through the trampolines against a bare mono_runtime_invoke of the same managed method
// on the same managed receiver with the same managed arguments.
#include "message_bench.h"

#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "allocation_counter.h"
#include "bench_host.h"
#include "breakdown_bench.h"
#include "objc_send/objc_send.h"

namespace bench {
namespace {

// Token references of the exported methods measured (shell/classes/exported_methods.def).
constexpr MethodDefReference kControllerAwakeFromNib{0xb0e};
constexpr MethodDefReference kNavigationDecision{0x140e};
constexpr MethodDefReference kConformsToProtocol{0xf6c0a};
constexpr MethodDefReference kMainWebViewGetter{0x50e};

constexpr const char* kNavigationCall =
    "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNavigationAction:request:frame:decisionListener:";

struct Scene {
    id controller = nil;       // MainWindowController, made native-first
    id policy_delegate = nil;  // Kestavo_LocalOnlyWebPolicyDelegate, made native-first
    id app_delegate = nil;     // AppDelegate, made native-first
    id window = nil;           // MainWindow with a web view in its outlet; only with a display
    NavigationArguments navigation{};
    void* managed_navigation[5] = {};
};

Scene& scene() {
    static Scene the_scene;
    return the_scene;
}

[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "message benchmarks: %s\n", what);
    abort();
}

void send_navigation(id delegate, const NavigationArguments& a) {
    objc_send<void, id, id, id, id, id>(
        delegate, @selector(webView:decidePolicyForNavigationAction:request:frame:decisionListener:), a.web_view,
        a.action_information, a.request, a.frame, a.listener);
}

// Heap allocations and managed peer lookups per iteration, beside the time.
class CallCounters {
public:
    explicit CallCounters(benchmark::State& state) : state_(state), lookups_before_(managed_peer_lookups()) {}

    ~CallCounters() {
        const double iterations = static_cast<double>(state_.iterations());
        if (iterations == 0) return;
        state_.counters["mallocs_per_call"] = static_cast<double>(allocations_.count()) / iterations;
        state_.counters["peer_lookups_per_call"] =
            static_cast<double>(managed_peer_lookups() - lookups_before_) / iterations;
    }

    CallCounters(const CallCounters&) = delete;
    CallCounters& operator=(const CallCounters&) = delete;

private:
    benchmark::State& state_;
    int64_t lookups_before_;
    CountingAllocations allocations_;
};

// ---- 1. awakeFromNib through trampoline 6 -------------------------------------------------

void Trampoline6_AwakeFromNib(benchmark::State& state) {
    id controller = scene().controller;
    CallCounters counters(state);
    for (auto _ : state) objc_send<void>(controller, @selector(awakeFromNib));
}
BENCHMARK(Trampoline6_AwakeFromNib);

void BareInvoke_AwakeFromNib(benchmark::State& state) {
    MonoMethod* method = resolve_method(kControllerAwakeFromNib);
    MonoObject* receiver = managed_peer(scene().controller);
    void* no_arguments[1] = {};
    CallCounters counters(state);
    for (auto _ : state) bare_invoke(method, receiver, no_arguments);
}
BENCHMARK(BareInvoke_AwakeFromNib);

// ---- 2. a navigation decision through trampoline 8 -----------------------------------------

void Trampoline8_Navigation_PeersExist(benchmark::State& state) {
    id delegate = scene().policy_delegate;
    const NavigationArguments arguments = scene().navigation;
    CallCounters counters(state);
    for (auto _ : state) send_navigation(delegate, arguments);
}
BENCHMARK(Trampoline8_Navigation_PeersExist);

// Every call gets five native objects that have no managed peer yet; they are made (outside the
// timing) in batches, and released after their batch.
void Trampoline8_Navigation_NewPeers(benchmark::State& state) {
    constexpr size_t kBatch = 64;
    id delegate = scene().policy_delegate;
    std::vector<NavigationArguments> batch;
    size_t next = 0;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    CallCounters counters(state);
    for (auto _ : state) {
        if (next == batch.size()) {
            state.PauseTiming();
            for (const NavigationArguments& used : batch) release_navigation_arguments(used, true);
            batch.clear();
            [pool release];
            pool = [[NSAutoreleasePool alloc] init];
            for (size_t i = 0; i < kBatch; ++i) batch.push_back(new_navigation_arguments(nil));
            next = 0;
            state.ResumeTiming();
        }
        send_navigation(delegate, batch[next++]);
    }
    for (const NavigationArguments& used : batch) release_navigation_arguments(used, true);
    [pool release];
}
BENCHMARK(Trampoline8_Navigation_NewPeers);

void BareInvoke_Navigation(benchmark::State& state) {
    MonoMethod* method = resolve_method(kNavigationDecision);
    MonoObject* receiver = managed_peer(scene().policy_delegate);
    void** arguments = scene().managed_navigation;
    CallCounters counters(state);
    for (auto _ : state) bare_invoke(method, receiver, arguments);
}
BENCHMARK(BareInvoke_Navigation);

// ---- 3. conformsToProtocol: (trampoline 5) and MainWebView (trampoline 31) ------------------

void Trampoline5_ConformsToProtocol(benchmark::State& state) {
    id delegate = scene().app_delegate;
    void* protocol = @protocol(NSObject);
    CallCounters counters(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(objc_send<signed char, void*>(delegate, @selector(conformsToProtocol:), protocol));
    }
}
BENCHMARK(Trampoline5_ConformsToProtocol);

void BareInvoke_ConformsToProtocol(benchmark::State& state) {
    MonoMethod* method = resolve_method(kConformsToProtocol);
    MonoObject* receiver = managed_peer(scene().app_delegate);
    void* protocol = @protocol(NSObject);
    void* arguments[] = {&protocol};
    CallCounters counters(state);
    for (auto _ : state) {
        MonoObject* boxed = bare_invoke(method, receiver, arguments);
        benchmark::DoNotOptimize(*static_cast<signed char*>(mono_object_unbox(boxed)));
    }
}
BENCHMARK(BareInvoke_ConformsToProtocol);

// The returned web view is autoreleased: a pool drains every 256 calls, inside the timing,
// because that release is part of what each call costs.
void Trampoline31_MainWebView(benchmark::State& state) {
    if (scene().window == nil) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    id window = scene().window;
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    int calls_in_pool = 0;
    CallCounters counters(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(objc_send<id>(window, @selector(MainWebView)));
        if (++calls_in_pool == 256) {
            [pool release];
            pool = [[NSAutoreleasePool alloc] init];
            calls_in_pool = 0;
        }
    }
    [pool release];
}
BENCHMARK(Trampoline31_MainWebView);

void BareInvoke_MainWebView(benchmark::State& state) {
    if (scene().window == nil) {
        state.SkipWithError("needs a display (DISPLAY)");
        return;
    }
    MonoMethod* method = resolve_method(kMainWebViewGetter);
    MonoObject* receiver = managed_peer(scene().window);
    void* no_arguments[1] = {};
    CallCounters counters(state);
    for (auto _ : state) benchmark::DoNotOptimize(bare_invoke(method, receiver, no_arguments));
}
BENCHMARK(BareInvoke_MainWebView);

// Peers for the five navigation arguments, made by one call through the trampoline and then
// held, so that "peers exist" stays true whatever the collector does.
void prepare_navigation() {
    Scene& s = scene();
    s.navigation = new_navigation_arguments(nil);
    send_navigation(s.policy_delegate, s.navigation);
    MonoMethod* method = resolve_method(kNavigationDecision);
    const id natives[] = {s.navigation.web_view, s.navigation.action_information, s.navigation.request,
                          s.navigation.frame, s.navigation.listener};
    for (int i = 0; i < 5; ++i) {
        uint32_t exception_gchandle = 0;
        int32_t created = 0;
        MonoObject* peer = bridge_get_managed_peer_of_type(natives[i], false, bridge_get_parameter_type(method, i),
                                                           &created, @selector(bench), method, &exception_gchandle);
        if (exception_gchandle != 0 || peer == nullptr) fail("a navigation argument has no managed peer");
        keep_alive_pinned(peer);
        s.managed_navigation[i] = peer;
    }
    // Checked once more: with the peers held, a call asks managed code for no peer at all.
    const int64_t before = managed_peer_lookups();
    send_navigation(s.policy_delegate, s.navigation);
    if (managed_peer_lookups() != before) fail("the navigation arguments' peers were not reused");
}

}  // namespace

void prepare_message_scene() {
    Scene& s = scene();
    s.controller = [[objc_getClass("MainWindowController") alloc] init];
    s.policy_delegate = [[objc_getClass("Kestavo_LocalOnlyWebPolicyDelegate") alloc] init];
    s.app_delegate = [[objc_getClass("AppDelegate") alloc] init];
    if (s.controller == nil || s.policy_delegate == nil || s.app_delegate == nil) fail("cannot make the instances");
    prepare_navigation();
    prepare_breakdown_scene(s.policy_delegate, s.navigation.action_information, s.navigation.listener);
    if (has_display()) {
        s.window = [[objc_getClass("MainWindow") alloc] initWithContentRect:NSMakeRect(0, 0, 320, 200)
                                                                   styleMask:NSTitledWindowMask
                                                                     backing:NSBackingStoreBuffered
                                                                       defer:YES];
        objc_send<void, id>(s.window, @selector(setMainWebView:), s.navigation.web_view);
        if (objc_send<id>(s.window, @selector(MainWebView)) != s.navigation.web_view) {
            fail("MainWebView does not answer the web view it was given");
        }
    }
    // Every measured message reaches the fixture's managed method.
    const int64_t before = recorded_calls("MainWindowController.awakeFromNib");
    objc_send<void>(s.controller, @selector(awakeFromNib));
    if (recorded_calls("MainWindowController.awakeFromNib") != before + 1) fail("awakeFromNib did not arrive");
    if (recorded_calls(kNavigationCall) == 0) fail("the navigation decision did not arrive");
}

}  // namespace bench
