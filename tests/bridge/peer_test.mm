// Managed peers: found, made native-first and managed-first, and recorded.
#include <gtest/gtest.h>

#include <objc/runtime.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

constexpr uint32_t kMask = 0x3fffffffu;
constexpr uint32_t kWeak = 0x40000000u;
constexpr uint32_t kManagedRef = 0x80000000u;

uint8_t peer_flags(MonoObject* managed) {
    MonoClassField* field = mono_class_get_field_from_name(binding_class("Foundation", "NSObject"), "flags");
    uint8_t flags = 0;
    mono_field_get_value(managed, field, &flags);
    return flags;
}

class BridgePeers : public ::testing::Test {
protected:
    void SetUp() override {
        host();
        fixture_log().clear();
    }
};

TEST_F(BridgePeers, NativeFirstConstructionBindsTheInstance) {
    id instance = [BridgeUserObject alloc];
    const NSUInteger count_before = [instance retainCount];
    MonoObject* managed = construct_native_first(instance);

    EXPECT_EQ(bridge_get_native_handle(managed), instance);
    EXPECT_EQ(peer_flags(managed), 0x22);
    const uint32_t word = static_cast<uint32_t>(raw_slot_word(instance));
    EXPECT_NE(word & kMask, 0u);
    EXPECT_EQ(word & kManagedRef, kManagedRef);
    EXPECT_EQ(word & kWeak, 0u);
    EXPECT_EQ(mono_gchandle_get_target(word & kMask), managed);
    EXPECT_EQ([instance retainCount], count_before + 1);
    uint32_t exception_gchandle = 0;
    EXPECT_TRUE(bridge_has_managed_peer(instance, &exception_gchandle));
    EXPECT_EQ(exception_gchandle, 0u);
    // The managed constructor chain sent the native superclass's initialiser once, to the instance.
    EXPECT_EQ(fixture_log().base_init_calls(instance), 1);
    EXPECT_EQ(bridge_get_managed_object_fast(instance, &exception_gchandle), managed);
}

TEST_F(BridgePeers, ManagedFirstConstructionRecordsThePeerBeforeTheInitialiser) {
    MonoObject* managed = call_probe("NewUserObject()", nullptr);
    ASSERT_NE(managed, nullptr);
    id instance = bridge_get_native_handle(managed);
    ASSERT_NE(instance, nil);
    EXPECT_EQ(object_getClass(instance), objc_getClass("BridgeUserObject"));
    // BridgeUserObject's init saw the peer and sent the superclass's init.
    EXPECT_EQ(fixture_log().base_init_calls(instance), 1);
    uint32_t exception_gchandle = 0;
    EXPECT_TRUE(bridge_has_managed_peer(instance, &exception_gchandle));
    EXPECT_EQ(bridge_get_managed_object_fast(instance, &exception_gchandle), managed);
    // Only the managed peer holds the instance, so its handle is weak.
    const uint32_t word = static_cast<uint32_t>(raw_slot_word(instance));
    EXPECT_EQ(word & (kWeak | kManagedRef), kWeak | kManagedRef);
    EXPECT_EQ([instance retainCount], 1u);
    EXPECT_EQ(peer_flags(managed) & 0x20, 0x20);
}

TEST_F(BridgePeers, CreateManagedRefMakesAStrongHandleWhileNativeCodeHoldsTheInstance) {
    struct Case {
        int extra_retains;
        bool retain;
        uint32_t expected_weak_bit;
        NSUInteger expected_count;
    };
    const Case cases[] = {
        {0, false, kWeak, 1},  // only the managed reference
        {1, false, 0, 2},      // native code holds it too
        {0, true, 0, 2},       // weak at first, then the bridge's retain makes it strong
    };
    for (const Case& c : cases) {
        id instance = [[BridgeUserObject alloc] init];
        for (int i = 0; i < c.extra_retains; ++i) [instance retain];
        MonoObject* managed = mono_object_new(mono_domain_get(), fixture_class("UserObject"));
        bridge_set_native_handle(managed, instance);
        bridge_create_managed_ref(instance, managed, c.retain);
        const uint32_t word = static_cast<uint32_t>(raw_slot_word(instance));
        EXPECT_EQ(word & kWeak, c.expected_weak_bit) << c.extra_retains << "/" << c.retain;
        EXPECT_EQ(word & kManagedRef, kManagedRef);
        EXPECT_EQ(mono_gchandle_get_target(word & kMask), managed);
        EXPECT_EQ([instance retainCount], c.expected_count);
        EXPECT_EQ(peer_flags(managed), 0x20);
    }
}

TEST_F(BridgePeers, CreateManagedRefKeepsAnExistingHandle) {
    id instance = [[BridgeUserObject alloc] init];
    MonoObject* first = mono_object_new(mono_domain_get(), fixture_class("UserObject"));
    bridge_create_managed_ref(instance, first, false);
    const int32_t word = raw_slot_word(instance);
    MonoObject* second = mono_object_new(mono_domain_get(), fixture_class("UserObject"));
    bridge_create_managed_ref(instance, second, false);
    EXPECT_EQ(raw_slot_word(instance), word);
    EXPECT_EQ(peer_flags(second), 0x20);
}

TEST_F(BridgePeers, FrameworkObjectsAreFoundOnceAndThenReused) {
    id instance = [[BridgeFrameworkObject alloc] init];
    uint32_t exception_gchandle = 0;
    EXPECT_FALSE(bridge_has_managed_peer(instance, &exception_gchandle));
    // A framework object has no slot: the default getGCHandle answers 0.
    EXPECT_EQ([instance getGCHandle], 0);

    MonoClass* framework_class = fixture_class("FrameworkObject");
    const int constructions_before = [] {
        int32_t count = 0;
        mono_field_static_get_value(mono_class_vtable(mono_domain_get(), fixture_class("FrameworkObject")),
                                    mono_class_get_field_from_name(fixture_class("FrameworkObject"), "HandleConstructions"),
                                    &count);
        return count;
    }();
    MonoObject* managed = bridge_get_managed_object_fast(instance, &exception_gchandle);
    ASSERT_EQ(exception_gchandle, 0u)
        << test_support::MonoHost::describe_exception(mono_gchandle_get_target(exception_gchandle));
    ASSERT_NE(managed, nullptr);
    EXPECT_EQ(mono_object_get_class(managed), framework_class);
    EXPECT_EQ(bridge_get_native_handle(managed), instance);
    EXPECT_TRUE(bridge_has_managed_peer(instance, &exception_gchandle));
    EXPECT_EQ([instance retainCount], 2u);  // the peer holds a reference

    const int64_t lookups = *static_cast<int64_t*>(mono_object_unbox(call_probe("ManagedPeerLookups()", nullptr)));
    EXPECT_EQ(bridge_get_managed_object_fast(instance, &exception_gchandle), managed);
    EXPECT_EQ(*static_cast<int64_t*>(mono_object_unbox(call_probe("ManagedPeerLookups()", nullptr))), lookups);
    int32_t constructions_after = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), framework_class),
                                mono_class_get_field_from_name(framework_class, "HandleConstructions"),
                                &constructions_after);
    EXPECT_EQ(constructions_after, constructions_before + 1);

    // Giving the peer up drops its reference and its record.
    void* args[] = {managed};
    call_probe("DisposePeer(Foundation.NSObject)", args);
    EXPECT_EQ([instance retainCount], 1u);
    EXPECT_FALSE(bridge_has_managed_peer(instance, &exception_gchandle));
    [instance release];
}

TEST_F(BridgePeers, NativeHandleOfSomethingThatIsNoPeerIsNil) {
    MonoObject* text = reinterpret_cast<MonoObject*>(mono_string_new(mono_domain_get(), "not a peer"));
    EXPECT_EQ(bridge_get_native_handle(text), nil);
}

TEST_F(BridgePeers, ConformanceHandlerAnswersFromInterfacesAndTheNativeSuperclass) {
    id adopter = [[BridgeProtocolAdopter alloc] init];
    uint32_t exception_gchandle = 0;
    MonoObject* peer = bridge_get_managed_object_fast(adopter, &exception_gchandle);
    ASSERT_NE(peer, nullptr);
    struct Case {
        void* protocol;
        bool expected;
    };
    const Case cases[] = {
        {(void*)@protocol(BridgeFixtureProtocol), true},    // the native class adopts it
        {(void*)@protocol(NSCoding), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        void* protocol = c.protocol;
        void* args[] = {peer, &protocol};
        MonoObject* boxed = call_probe("ConformsTo(Foundation.NSObject,intptr)", args);
        ASSERT_NE(boxed, nullptr);
        EXPECT_EQ(*static_cast<uint8_t*>(mono_object_unbox(boxed)) != 0, c.expected);
    }
    [adopter release];
}

}  // namespace
}  // namespace bridge_tests
