// The bridge tests share one Mono host, started before the first test.
#import <Foundation/NSAutoreleasePool.h>

#include <gtest/gtest.h>

#include "bridge_test_host.h"

int main(int argc, char** argv) {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    ::testing::InitGoogleTest(&argc, argv);
    // Each death test re-runs the binary, so that the child starts its own runtime.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    bridge_tests::host();
    const int result = RUN_ALL_TESTS();
    [pool release];
    return result;
}
