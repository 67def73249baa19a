// The receiver check: runtime exception 8027 with its exact text, raised through native frames.
#include <gtest/gtest.h>

#include <objc/runtime.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

extern "C" void bridge_test_surface_marshal_failure(id object) {
    uint32_t exception_gchandle = 0;
    bridge_check_collected_peer(nullptr, sel_registerName("awakeFromNib"), object,
                                bridge_tests::fixture_method("UserObject:Touch()"), &exception_gchandle);
    bridge_process_managed_exception_handle(exception_gchandle);
}

namespace bridge_tests {
namespace {

std::string expected_message(id object, const char* class_name, const char* type_name) {
    char address[32];
    snprintf(address, sizeof address, "%p", static_cast<void*>(object));
    return std::string("8027|Failed to marshal the Objective-C object ") + address + " (type: " + class_name +
           "). Could not find an existing managed instance for this object, nor was it possible to create a new "
           "managed instance (because the type '" + type_name +
           "' does not have a constructor that takes one IntPtr argument).\n"
           "Additional information:\n"
           "\tSelector: awakeFromNib\n"
           "\tMethod: BridgeFixtures.UserObject:Touch ()\n";
}

TEST(BridgeCollectedPeer, APresentReceiverPasses) {
    host();
    uint32_t exception_gchandle = 0;
    MonoObject* managed = call_probe("NewUserObject()", nullptr);
    bridge_check_collected_peer(managed, sel_registerName("awakeFromNib"), bridge_get_native_handle(managed),
                                fixture_method("UserObject:Touch()"), &exception_gchandle);
    EXPECT_EQ(exception_gchandle, 0u);
}

TEST(BridgeCollectedPeer, AMissingReceiverRaisesExceptionWithTheExactText) {
    host();
    id user = [[BridgeUserObject alloc] init];
    id unregistered = [[BridgeNativeBase alloc] init];
    struct Case {
        id object;
        const char* class_name;
        const char* type_name;
    };
    const Case cases[] = {
        {user, "BridgeUserObject", "BridgeFixtures.UserObject"},
        {unregistered, "BridgeNativeBase", "Foundation.NSObject"},  // typed by its registered superclass
        {nil, "nil", "nil"},
    };
    for (const Case& c : cases) {
        void* object = c.object;
        void* args[] = {&object};
        // Raised as a managed exception (the default mode) through the native frames, caught in C#.
        EXPECT_EQ(string_probe("CatchSurfacedMarshalFailure(intptr)", args),
                  expected_message(c.object, c.class_name, c.type_name));
    }
    [user release];
    [unregistered release];
}

TEST(BridgeCollectedPeer, TheReceiverLookupFailsWithoutAHandleConstructor) {
    host();
    id instance = [[BridgeUserWithoutHandleConstructor alloc] init];
    uint32_t exception_gchandle = 0;
    EXPECT_EQ(bridge_get_managed_object_fast(instance, &exception_gchandle), nullptr);
    EXPECT_EQ(exception_gchandle, 0u);  // no exception yet: the check reports it
    bridge_check_collected_peer(nullptr, sel_registerName("awakeFromNib"), instance,
                                fixture_method("UserObject:Touch()"), &exception_gchandle);
    ASSERT_NE(exception_gchandle, 0u);
    const std::string text = test_support::MonoHost::describe_exception(mono_gchandle_get_target(exception_gchandle));
    mono_gchandle_free(exception_gchandle);
    EXPECT_NE(text.find("the type 'BridgeFixtures.UserWithoutHandleConstructor' does not have a constructor"),
              std::string::npos) << text;
    [instance release];
}

}  // namespace
}  // namespace bridge_tests
