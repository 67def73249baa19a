// The slot's destructor: the deallocation notice and the cleared slot.
#include <gtest/gtest.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

TEST(BridgeDeallocation, ABoundSlotIsFreedUnregisteredAndCleared) {
    host();
    MonoObject* managed = call_probe("NewUserObject()", nullptr);
    BridgeUserObject* instance = static_cast<BridgeUserObject*>(bridge_get_native_handle(managed));
    ASSERT_NE(instance, nil);
    // A slot of its own with the instance's word, destroyed while the instance lives on.
    ManagedPeerSlot* slot = static_cast<ManagedPeerSlot*>(calloc(1, sizeof(ManagedPeerSlot)));
    slot->native_object = instance;
    slot->gc_handle = instance->__monoObjectGCHandle.gc_handle;
    const uint32_t handle = static_cast<uint32_t>(slot->gc_handle) & 0x3fffffffu;
    ASSERT_NE(handle, 0u);
    fixture_log().clear();

    peer_slot_release(slot);

    EXPECT_EQ(slot->native_object, nil);
    EXPECT_EQ(slot->gc_handle, 0);
    // setGCHandle: 0 went to the instance, which stays its slot's owner.
    EXPECT_EQ(fixture_log().set_handle_words(instance), std::vector<int32_t>{0});
    EXPECT_EQ(instance->__monoObjectGCHandle.gc_handle, 0);
    EXPECT_EQ(instance->__monoObjectGCHandle.native_object, instance);
    // The managed peer was unregistered: it stands for nothing now.
    EXPECT_EQ(bridge_get_native_handle(managed), nil);
    free(slot);
}

TEST(BridgeDeallocation, ASlotThatNeverHadAHandleIsClearedQuietly) {
    host();
    ManagedPeerSlot* slot = static_cast<ManagedPeerSlot*>(calloc(1, sizeof(ManagedPeerSlot)));
    peer_slot_release(slot);
    EXPECT_EQ(slot->native_object, nil);
    EXPECT_EQ(slot->gc_handle, 0);
    free(slot);
}

TEST(BridgeDeallocation, DestroyingANativeFirstInstanceRunsTheNotice) {
    host();
    id instance = [BridgeUserObject alloc];
    MonoObject* managed = construct_native_first(instance);
    ASSERT_EQ(bridge_get_native_handle(managed), instance);
    [instance release];  // the creator's reference: the managed peer's alone is left, weak
    EXPECT_NE(static_cast<uint32_t>(raw_slot_word(instance)) & 0x40000000u, 0u);
    fixture_log().clear();
    void* args[] = {managed};
    call_probe("DisposePeer(Foundation.NSObject)", args);
    EXPECT_TRUE(fixture_log().deallocated(instance));
    EXPECT_EQ(bridge_get_native_handle(managed), nil);
}

}  // namespace
}  // namespace bridge_tests
