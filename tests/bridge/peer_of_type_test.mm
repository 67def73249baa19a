// Conversion of native arguments to the managed type a method declares.
#include <gtest/gtest.h>

#include <objc/runtime.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

class BridgePeerOfType : public ::testing::Test {
protected:
    void SetUp() override { host(); }

    static MonoType* parameter_type(const char* method) {
        return bridge_get_parameter_type(fixture_method(std::string("Parameters:") + method), 0);
    }

    static int64_t lookups() {
        return *static_cast<int64_t*>(mono_object_unbox(call_probe("ManagedPeerLookups()", nullptr)));
    }

    static MonoObject* convert(id native, MonoType* type, int32_t* created, uint32_t* exception_gchandle) {
        return bridge_get_managed_peer_of_type(native, false, type, created, sel_registerName("test:"),
                                               fixture_method("UserObject:Touch()"), exception_gchandle);
    }

    static std::string class_name(MonoObject* managed) {
        MonoClass* klass = mono_object_get_class(managed);
        return std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass);
    }
};

TEST_F(BridgePeerOfType, AFittingExistingPeerIsReusedWithoutManagedCode) {
    id native = [[BridgeFrameworkObject alloc] init];
    uint32_t exception_gchandle = 0;
    MonoObject* existing = bridge_get_managed_object_fast(native, &exception_gchandle);
    ASSERT_NE(existing, nullptr);
    const int64_t before = lookups();
    int32_t created = 7;
    const char* fitting[] = {"TakeFramework(BridgeFixtures.FrameworkObject)", "TakeNSObject(Foundation.NSObject)"};
    for (const char* method : fitting) {
        created = 7;
        EXPECT_EQ(convert(native, parameter_type(method), &created, &exception_gchandle), existing) << method;
        EXPECT_EQ(created, 0) << method;
        EXPECT_EQ(exception_gchandle, 0u);
    }
    EXPECT_EQ(lookups(), before);
}

TEST_F(BridgePeerOfType, APeerThatDoesNotFitIsReplacedByOneOfTheDeclaredType) {
    id native = [[BridgeFrameworkObject alloc] init];
    uint32_t exception_gchandle = 0;
    MonoObject* existing = bridge_get_managed_object_fast(native, &exception_gchandle);
    int32_t created = 0;
    MonoObject* special =
        convert(native, parameter_type("TakeSpecial(BridgeFixtures.SpecialFrameworkObject)"), &created, &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u);
    ASSERT_NE(special, nullptr);
    EXPECT_NE(special, existing);
    EXPECT_EQ(class_name(special), "BridgeFixtures.SpecialFrameworkObject");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(bridge_get_native_handle(special), native);
}

TEST_F(BridgePeerOfType, AnInterfaceParameterGetsItsProtocolWrapper) {
    struct Case {
        const char* method;
        const char* wrapper;
    };
    const Case cases[] = {
        {"TakeListener(WebKit.IWebPolicyDecisionListener)", "WebKit.WebPolicyDecisionListenerWrapper"},
        {"TakeTabled(BridgeFixtures.ITabledProtocol)", "BridgeFixtures.TableWrapper"},
        {"TakeUntabled(BridgeFixtures.IUntabledProtocol)", "BridgeFixtures.AttributeWrapper"},
    };
    for (const Case& c : cases) {
        id native = [[BridgeProtocolAdopter alloc] init];
        uint32_t exception_gchandle = 0;
        int32_t created = 0;
        MonoObject* wrapper = convert(native, parameter_type(c.method), &created, &exception_gchandle);
        ASSERT_EQ(exception_gchandle, 0u) << c.method;
        ASSERT_NE(wrapper, nullptr) << c.method;
        EXPECT_EQ(class_name(wrapper), c.wrapper);
        EXPECT_EQ(created, 1);
        EXPECT_EQ(bridge_get_native_handle(wrapper), native);
        // The wrapper answers for its interface's protocol even where the native class does not.
        void* protocol = (void*)@protocol(BridgeFixtureProtocol);
        void* args[] = {wrapper, &protocol};
        EXPECT_NE(*static_cast<uint8_t*>(mono_object_unbox(call_probe("ConformsTo(Foundation.NSObject,intptr)", args))), 0);
    }
}

TEST_F(BridgePeerOfType, AWrapperDoesNotDisplaceTheRecordedPeer) {
    id native = [[BridgeProtocolAdopter alloc] init];
    uint32_t exception_gchandle = 0;
    MonoObject* recorded = bridge_get_managed_object_fast(native, &exception_gchandle);
    int32_t created = 0;
    MonoObject* wrapper = convert(native, parameter_type("TakeTabled(BridgeFixtures.ITabledProtocol)"), &created,
                                  &exception_gchandle);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(wrapper, recorded);
    EXPECT_EQ(bridge_get_managed_object_fast(native, &exception_gchandle), recorded);
}

TEST_F(BridgePeerOfType, NSStringArgumentsBecomeManagedStrings) {
    const char* texts[] = {"", "plain", "Grüße, 東京 ✓"};
    for (const char* text : texts) {
        NSString* native = [[NSString alloc] initWithUTF8String:text];
        uint32_t exception_gchandle = 0;
        int32_t created = 0;
        MonoObject* managed = convert(native, parameter_type("TakeString(string)"), &created, &exception_gchandle);
        ASSERT_EQ(exception_gchandle, 0u)
            << test_support::MonoHost::describe_exception(mono_gchandle_get_target(exception_gchandle));
        ASSERT_NE(managed, nullptr) << text;
        EXPECT_EQ(mono_object_get_class(managed), mono_get_string_class());
        EXPECT_EQ(test_support::MonoHost::to_utf8(managed), text);
        [native release];
    }
}

TEST_F(BridgePeerOfType, ConversionFailuresSetTheExceptionHandle) {
    struct Case {
        const char* name;
        id native;
        const char* method;
        const char* expected_text;
    };
    const Case cases[] = {
        {"not a string", [[BridgeFrameworkObject alloc] init], "TakeString(string)", "is not an NSString"},
        {"no handle constructor", [[BridgeUserWithoutHandleConstructor alloc] init],
         "TakeWithoutHandleConstructor(BridgeFixtures.UserWithoutHandleConstructor)",
         "the type 'BridgeFixtures.UserWithoutHandleConstructor' does not have a constructor that takes one IntPtr"},
    };
    for (const Case& c : cases) {
        uint32_t exception_gchandle = 0;
        int32_t created = 0;
        EXPECT_EQ(convert(c.native, parameter_type(c.method), &created, &exception_gchandle), nullptr) << c.name;
        ASSERT_NE(exception_gchandle, 0u) << c.name;
        const std::string text = test_support::MonoHost::describe_exception(mono_gchandle_get_target(exception_gchandle));
        mono_gchandle_free(exception_gchandle);
        EXPECT_NE(text.find(c.expected_text), std::string::npos) << text;
        EXPECT_EQ(created, 0);
    }
}

}  // namespace
}  // namespace bridge_tests
