// The bridge on the application's own registration table, assemblies and classes.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <objc/runtime.h>

#include "application_host.h"
#include "bridge/bridge.h"

namespace {

std::string full_name(MonoMethod* method) {
    char* name = mono_method_full_name(method, true);
    std::string copy = name;
    mono_free(name);
    return copy;
}

std::string type_name(MonoType* type) {
    char* name = mono_type_get_name(type);
    std::string copy = name;
    mono_free(name);
    return copy;
}

MonoMethod* resolve(uint32_t token) {
    uint32_t exception_gchandle = 0;
    MonoObject* reflection = bridge_method_from_token(MethodDefReference{token}, &exception_gchandle);
    EXPECT_EQ(exception_gchandle, 0u) << std::hex << token;
    return reflection ? bridge_method_of_reflection(reflection) : nullptr;
}

class ApplicationTable : public ::testing::Test {
protected:
    void SetUp() override { test_support::start_application_host(); }
};

TEST_F(ApplicationTable, TheConformanceHandlerAndApplicationMethodsResolve) {
    struct Case {
        uint32_t token;
        const char* method;
    };
    const Case cases[] = {
        {0xf6c0a, "Foundation.NSObject:InvokeConformsToProtocol (intptr)"},
        {0x30e, "Kestavo.MainWindow:.ctor (Foundation.NSCoder)"},
        {0xe0e, "Kestavo.AppDelegate:.ctor ()"},
    };
    for (const Case& c : cases) {
        MonoMethod* method = resolve(c.token);
        ASSERT_NE(method, nullptr) << std::hex << c.token;
        EXPECT_EQ(full_name(method), c.method);
    }
    MonoMethod* navigation = resolve(0x140e);
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(type_name(bridge_get_parameter_type(navigation, 4)), "WebKit.IWebPolicyDecisionListener");
    EXPECT_EQ(type_name(bridge_get_parameter_type(navigation, -1)), "System.Void");
}

TEST_F(ApplicationTable, ADelegateMadeNativelyGetsItsManagedPeerAndAnswersConformance) {
    id delegate = [[objc_getClass("AppDelegate") alloc] init];
    ASSERT_NE(delegate, nil);
    uint32_t exception_gchandle = 0;
    EXPECT_TRUE(bridge_has_managed_peer(delegate, &exception_gchandle));
    MonoObject* peer = bridge_get_managed_object_fast(delegate, &exception_gchandle);
    ASSERT_NE(peer, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(peer)), "AppDelegate");
    EXPECT_EQ(bridge_get_native_handle(peer), delegate);
    EXPECT_EQ([delegate retainCount], 2u);  // ours and the peer's
    // Through trampoline 5 and the conformance handler, answered by the native superclass.
    EXPECT_TRUE([delegate conformsToProtocol:@protocol(NSObject)]);
    EXPECT_FALSE([delegate conformsToProtocol:@protocol(NSCoding)]);
}

TEST_F(ApplicationTable, ADelegateMadeByManagedCodeTakesTheSuperclassRoad) {
    MonoMethod* constructor = resolve(0xe0e);
    ASSERT_NE(constructor, nullptr);
    MonoObject* peer = mono_object_new(mono_domain_get(), mono_method_get_class(constructor));
    std::string error;
    test_support::MonoHost::current().invoke(constructor, peer, nullptr, &error);  // `new AppDelegate ()`
    ASSERT_EQ(error, "");
    id delegate = bridge_get_native_handle(peer);
    ASSERT_NE(delegate, nil);
    EXPECT_EQ(object_getClass(delegate), objc_getClass("AppDelegate"));
    uint32_t exception_gchandle = 0;
    EXPECT_TRUE(bridge_has_managed_peer(delegate, &exception_gchandle));
    // The exported init found the peer and made no second one.
    EXPECT_EQ(bridge_get_managed_object_fast(delegate, &exception_gchandle), peer);
    EXPECT_EQ([delegate retainCount], 1u);  // the peer's own reference
}

TEST_F(ApplicationTable, AListenerArgumentBecomesTheProtocolWrapper) {
    MonoMethod* navigation = resolve(0x140e);
    ASSERT_NE(navigation, nullptr);
    id listener = [[NSObject alloc] init];
    uint32_t exception_gchandle = 0;
    int32_t created = 0;
    MonoObject* wrapper = bridge_get_managed_peer_of_type(listener, false, bridge_get_parameter_type(navigation, 4),
                                                          &created, sel_registerName("test:"), navigation,
                                                          &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(wrapper)), "WebPolicyDecisionListenerWrapper");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(bridge_get_native_handle(wrapper), listener);
}

TEST_F(ApplicationTable, AWindowDecodedAsMainWindowIsInitialisedByNSWindowThroughItsPeer) {
    if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (DISPLAY)";
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    [NSApplication sharedApplication];
    NSWindow* original = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 320, 200)
                                                     styleMask:NSTitledWindowMask
                                                       backing:NSBackingStoreBuffered
                                                         defer:YES];
    [original setTitle:@"Decoded title"];
    NSData* archive = [NSArchiver archivedDataWithRootObject:original];
    NSUnarchiver* unarchiver = [[NSUnarchiver alloc] initForReadingWithData:archive];
    [unarchiver decodeClassName:@"NSWindow" asClassName:@"MainWindow"];
    id decoded = [[unarchiver decodeObject] retain];
    [unarchiver release];
    ASSERT_NE(decoded, nil);
    EXPECT_EQ(object_getClass(decoded), objc_getClass("MainWindow"));
    // NSWindow's own initWithCoder:, sent by the managed constructor chain, decoded the title.
    EXPECT_TRUE([[decoded title] isEqualToString:@"Decoded title"]);
    uint32_t exception_gchandle = 0;
    MonoObject* peer = bridge_get_managed_object_fast(decoded, &exception_gchandle);
    ASSERT_NE(peer, nullptr);
    EXPECT_STREQ(mono_class_get_name(mono_object_get_class(peer)), "MainWindow");
    EXPECT_EQ(bridge_get_native_handle(peer), decoded);
    [pool release];
}

}  // namespace
