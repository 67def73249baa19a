#include "bench_host.h"

#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <stdio.h>
#include <stdlib.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "mono_host.h"
#include "setup/launcher_setup.h"

// The stand-in's frames are made by their web view; the benchmark makes extra ones directly.
@interface WebFrame (BenchConstruction)
- (id)initWithName:(NSString*)name webView:(WebView*)webView;
@end

namespace bench {
namespace {

[[noreturn]] void fail(const std::string& what) {
    fprintf(stderr, "bench host: %s\n", what.c_str());
    abort();
}

test_support::MonoHost& host() {
    return test_support::MonoHost::current();
}

int64_t unbox_int64(MonoObject* boxed) {
    if (boxed == nullptr) fail("a managed probe answered null");
    return *static_cast<int64_t*>(mono_object_unbox(boxed));
}

}  // namespace

void start_bench_host() {
    if (test_support::MonoHost::started()) return;
    launcher_setup();  // settings and the handed-over table, before the runtime starts
    test_support::HostConfig config;
    config.assemblies_dir = KESTAVO_FIXTURE_APP_DIR;
    config.assemblies = {"PlatformBinding", "Kestavo"};
    test_support::MonoHost::start(config);
    if (has_display()) [NSApplication sharedApplication];
}

bool has_display() {
    const char* display = getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

MonoMethod* resolve_method(MethodDefReference token) {
    uint32_t exception_gchandle = 0;
    MonoObject* reflection = bridge_method_from_token(token, &exception_gchandle);
    if (exception_gchandle != 0 || reflection == nullptr) fail("cannot resolve a method token");
    return bridge_method_of_reflection(reflection);
}

MonoObject* managed_peer(id instance) {
    uint32_t exception_gchandle = 0;
    MonoObject* peer = bridge_get_managed_object_fast(instance, &exception_gchandle);
    if (exception_gchandle != 0 || peer == nullptr) fail("an instance has no managed peer");
    return peer;
}

void keep_alive_pinned(MonoObject* managed) {
    mono_gchandle_new(managed, true);  // never freed: lives as long as the process
}

int64_t managed_peer_lookups() {
    std::string error;
    MonoObject* boxed = host().invoke_static("PlatformBinding", "Kestavo.Bridging.Runtime:get_ManagedPeerLookups()",
                                             nullptr, &error);
    if (!error.empty()) fail("ManagedPeerLookups threw " + error);
    return unbox_int64(boxed);
}

int64_t recorded_calls(const char* call) {
    void* args[] = {mono_string_new(mono_domain_get(), call)};
    std::string error;
    MonoObject* boxed = host().invoke_static("Kestavo", "KestavoFixture.CallLog:Count(string)", args, &error);
    if (!error.empty()) fail("CallLog.Count threw " + error);
    return unbox_int64(boxed);
}

NavigationArguments new_navigation_arguments(id web_view) {
    if (web_view == nil) {
        web_view = [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 64, 64) frameName:nil groupName:nil];
    }
    NSURL* url = [NSURL URLWithString:@"file:///bench/index.html"];
    return NavigationArguments{
        web_view,
        [[NSDictionary alloc] initWithObjectsAndKeys:url, @"WebActionOriginalURLKey", nil],
        [[NSURLRequest alloc] initWithURL:url],
        [[WebFrame alloc] initWithName:@"bench" webView:web_view],
        [[NSObject alloc] init],
    };
}

void release_navigation_arguments(const NavigationArguments& arguments, bool including_web_view) {
    [arguments.listener release];
    [arguments.frame release];
    [arguments.request release];
    [arguments.action_information release];
    if (including_web_view) [arguments.web_view release];
}

}  // namespace bench
