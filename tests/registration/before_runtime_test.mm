// Before the runtime exists, as in the start-up hook: an application instance made then has no
// managed peer, and freeing it must not reach into the runtime.
#import <Foundation/Foundation.h>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <objc/runtime.h>

TEST(BeforeTheRuntime, AnApplicationInstanceIsFreedWithoutAskingTheRuntime) {
    ASSERT_EQ(mono_get_root_domain(), nullptr) << "this test needs a process without the runtime";
    // Not initialised: their init is an exported method, which needs the runtime.
    for (const char* name : {"AppDelegate", "Kestavo_LocalOnlyWebPolicyDelegate"}) {
        SCOPED_TRACE(name);
        Class klass = objc_getClass(name);
        ASSERT_NE(klass, Nil);
        id instance = [klass alloc];
        ASSERT_NE(instance, nil);
        [instance release];  // the last release: dealloc, then the slot's destructor
    }
    EXPECT_EQ(mono_get_root_domain(), nullptr) << "freeing an instance started the runtime";
}
