// The integration tests share one Mono host on the fixture assemblies and one application object
// on the display that DISPLAY names (CI starts Xvfb).
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include "integration_host.h"

namespace {

// AppKit's own handler would wait on a modal panel; a test must fail instead.
void fail_on_exception(NSException* exception) {
    fprintf(stderr, "uncaught %s: %s\n", [[exception name] UTF8String], [[exception reason] UTF8String]);
    abort();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // discovery needs no display
    if (getenv("DISPLAY") == nullptr) {
        fprintf(stderr, "these tests need an X display: start Xvfb and set DISPLAY\n");
        return 1;
    }
    // Each death test re-runs the binary, so that the child starts its own runtime.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [[NSUserDefaults standardUserDefaults]
        registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
    [NSApplication sharedApplication];
    NSSetUncaughtExceptionHandler(fail_on_exception);
    integration::host();
    const int result = RUN_ALL_TESTS();
    [pool release];
    return result;
}
