// Start-up: the options record handed to the managed runtime, and the registration table as
// the managed runtime reads it.
#include <gtest/gtest.h>

#include <objc/runtime.h>

#import <AppKit/AppKit.h>

#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

TEST(BridgeStartup, ManagedRuntimeReadsTheOptionsRecordByItsLayout) {
    host();
    char expected[160];
    snprintf(expected, sizeof expected, "%d|%u|%llx|%d|%d|%s", static_cast<int>(sizeof(BridgeStartupOptions)),
             bridge_startup_options.flags,
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(bridge_startup_options.registration_map)),
             marshal_objectivec_exception_mode, marshal_managed_exception_mode,
             supports_dynamic_registration ? "True" : "False");
    EXPECT_EQ(string_probe("DescribeOptions()", nullptr), expected);
    EXPECT_NE(bridge_startup_options.registration_map, nullptr);
}

TEST(BridgeStartup, InitialisingAgainstChangesNothing) {
    const BridgeStartupOptions* first = bridge_runtime_initialize();
    std::string error;
    host().invoke_static("PlatformBinding", "Kestavo.Bridging.Runtime:Initialize()", nullptr, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(bridge_runtime_initialize(), first);
    EXPECT_EQ(string_probe("DescribeMap()", nullptr),
              "mscorlib,System.Core,System,Mono.Security,System.Xml,PlatformBinding,NoSuchAssembly,BridgeFixtures");
}

TEST(BridgeStartup, NativeClassesMapToTheirRegisteredTypes) {
    [NSWindow class];  // links AppKit's classes into this test executable
    struct Case {
        const char* objc_class;
        const char* managed_type;
    };
    const Case cases[] = {
        {"BridgeUserObject", "BridgeFixtures.UserObject"},          // class-map row
        {"BridgeUserSubObject", "BridgeFixtures.UserObject"},       // its own row, same type
        {"BridgeFrameworkObject", "BridgeFixtures.FrameworkObject"},
        {"BridgeNativeBase", "Foundation.NSObject"},                // nearest registered superclass
        {"NSWindow", "AppKit.NSWindow"},                            // registered with the binding assembly
    };
    for (const Case& c : cases) {
        Class klass = objc_getClass(c.objc_class);
        ASSERT_NE(klass, Nil) << c.objc_class;
        void* args[] = {&klass};
        EXPECT_EQ(string_probe("TypeNameOfClass(intptr)", args), c.managed_type) << c.objc_class;
    }
    // A string's class is one of the string cluster's private subclasses.
    NSString* text = [[NSString alloc] initWithUTF8String:"text"];
    Class string_class = object_getClass(text);
    ASSERT_NE(string_class, objc_getClass("NSString"));
    void* args[] = {&string_class};
    EXPECT_EQ(string_probe("TypeNameOfClass(intptr)", args), "Foundation.NSString");
    [text release];
}

TEST(BridgeStartup, ManagedTypesFindTheirNativeClasses) {
    struct Case {
        const char* managed_type;
        const char* objc_class;
    };
    const Case cases[] = {
        {"BridgeFixtures.UserObject, BridgeFixtures", "BridgeUserObject"},
        {"BridgeFixtures.SpecialFrameworkObject, BridgeFixtures", "BridgeFrameworkObject"},  // via its base
        {"AppKit.NSWindowController, PlatformBinding", "NSWindowController"},
    };
    for (const Case& c : cases) {
        void* args[] = {mono_string_new(mono_domain_get(), c.managed_type)};
        MonoObject* boxed = call_probe("ClassOfType(string)", args);
        ASSERT_NE(boxed, nullptr);
        EXPECT_EQ(*static_cast<Class*>(mono_object_unbox(boxed)), objc_getClass(c.objc_class)) << c.managed_type;
    }
}

TEST(BridgeStartup, ProtocolWrappersComeFromTheTableBeforeTheAttribute) {
    struct Case {
        const char* protocol;
        const char* wrapper;
    };
    const Case cases[] = {
        {"WebKit.IWebPolicyDecisionListener, PlatformBinding", "WebKit.WebPolicyDecisionListenerWrapper"},
        {"BridgeFixtures.ITabledProtocol, BridgeFixtures", "BridgeFixtures.TableWrapper"},
        {"BridgeFixtures.IUntabledProtocol, BridgeFixtures", "BridgeFixtures.AttributeWrapper"},
    };
    for (const Case& c : cases) {
        void* args[] = {mono_string_new(mono_domain_get(), c.protocol)};
        EXPECT_EQ(string_probe("WrapperTypeOf(string)", args), c.wrapper) << c.protocol;
    }
    const uint32_t listener = type_token(binding_class("WebKit", "IWebPolicyDecisionListener")).packed;
    EXPECT_EQ(bridge_find_protocol_wrapper_type(listener),
              type_token(binding_class("WebKit", "WebPolicyDecisionListenerWrapper")).packed);
}

}  // namespace
}  // namespace bridge_tests
