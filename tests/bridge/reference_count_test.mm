// retain and release of slot instances: the strong/weak switch of the managed peer's handle.
#include <gtest/gtest.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

constexpr uint32_t kMask = 0x3fffffffu;
constexpr uint32_t kWeak = 0x40000000u;
constexpr uint32_t kManagedRef = 0x80000000u;

enum class Message { retain, release };

enum class Handle { none, strong, weak };

struct SwitchCase {
    const char* name;
    Message message;
    int retain_count;        // before the message
    Handle handle;
    bool managed_ref;        // bit 31
    bool expect_switch;      // to the other kind, with bit 31 set
    bool expect_word_read;   // getGCHandle sent at all
};

class BridgeReferenceCounting : public ::testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override { host(); }
};

TEST_P(BridgeReferenceCounting, SwitchesTheHandleOnlyWhenDue) {
    const SwitchCase& c = GetParam();
    id instance = [[BridgeUserObject alloc] init];
    for (int i = 1; i < c.retain_count; ++i) [instance retain];
    MonoObject* peer = mono_object_new(mono_domain_get(), fixture_class("UserObject"));
    uint32_t handle = 0;
    if (c.handle == Handle::strong) handle = mono_gchandle_new(peer, false);
    if (c.handle == Handle::weak) handle = mono_gchandle_new_weakref(peer, true);
    const uint32_t word = handle | (c.handle == Handle::weak ? kWeak : 0) | (c.managed_ref ? kManagedRef : 0);
    [instance setGCHandle:static_cast<int32_t>(word)];
    fixture_log().clear();
    ASSERT_EQ([instance retainCount], static_cast<NSUInteger>(c.retain_count));

    if (c.message == Message::retain) {
        EXPECT_EQ([instance retain], instance);
        EXPECT_EQ([instance retainCount], static_cast<NSUInteger>(c.retain_count + 1));
    } else {
        [instance release];
        EXPECT_EQ([instance retainCount], static_cast<NSUInteger>(c.retain_count - 1));
    }

    const uint32_t after = static_cast<uint32_t>(raw_slot_word(instance));
    EXPECT_EQ(fixture_log().get_handle_calls(instance) > 0, c.expect_word_read);
    if (c.expect_switch) {
        ASSERT_EQ(fixture_log().set_handle_words(instance).size(), 1u);
        const bool now_weak = c.handle == Handle::strong;
        EXPECT_EQ(after & kWeak, now_weak ? kWeak : 0u);
        EXPECT_EQ(after & kManagedRef, kManagedRef);
        EXPECT_NE(after & kMask, 0u);
        EXPECT_EQ(mono_gchandle_get_target(after & kMask), peer);
    } else {
        EXPECT_TRUE(fixture_log().set_handle_words(instance).empty());
        EXPECT_EQ(after, word);
    }
}

const SwitchCase switch_cases[] = {
    {"ReleaseAtTwoWithManagedRefTurnsWeak", Message::release, 2, Handle::strong, true, true, true},
    {"ReleaseAtTwoWithoutManagedRefKeepsTheWord", Message::release, 2, Handle::strong, false, false, true},
    {"ReleaseAtThreeDoesNotReadTheWord", Message::release, 3, Handle::strong, true, false, false},
    {"ReleaseAtTwoWithoutHandleKeepsTheWord", Message::release, 2, Handle::none, true, false, true},
    {"ReleaseAtTwoAlreadyWeakKeepsTheWord", Message::release, 2, Handle::weak, true, false, true},
    {"RetainOfWeakTurnsStrong", Message::retain, 1, Handle::weak, true, true, true},
    {"RetainOfStrongKeepsTheWord", Message::retain, 2, Handle::strong, true, false, true},
    {"RetainWithoutHandleKeepsTheWord", Message::retain, 1, Handle::none, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, BridgeReferenceCounting, ::testing::ValuesIn(switch_cases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST(BridgeReferenceCountingInheritance, ASubclassSharingTheTrampolineReachesNSObject) {
    host();
    id instance = [[BridgeUserSubObject alloc] init];
    EXPECT_EQ([instance retain], instance);
    EXPECT_EQ([instance retainCount], 2u);
    [instance release];
    EXPECT_EQ([instance retainCount], 1u);
    [instance release];
    EXPECT_TRUE(fixture_log().deallocated(instance));
}

TEST(BridgeReferenceCountingInheritance, TheLastReleaseDeallocatesAndFreesTheHandle) {
    host();
    MonoObject* managed = call_probe("NewUserObject()", nullptr);
    id instance = bridge_get_native_handle(managed);
    ASSERT_NE(instance, nil);
    [instance retain];  // native code holds it: strong
    EXPECT_EQ(static_cast<uint32_t>(raw_slot_word(instance)) & kWeak, 0u);
    [instance release];  // back to the managed reference alone: weak
    EXPECT_EQ(static_cast<uint32_t>(raw_slot_word(instance)) & kWeak, kWeak);
    fixture_log().clear();
    void* args[] = {managed};
    call_probe("DisposePeer(Foundation.NSObject)", args);  // clears bit 31, then the last release
    EXPECT_TRUE(fixture_log().deallocated(instance));
    const std::vector<int32_t> words = fixture_log().set_handle_words(instance);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(words[0]) & kManagedRef, 0u);
    EXPECT_EQ(words[1], 0);  // the deallocation notice
    // The managed runtime unregistered the peer: it stands for nothing now.
    EXPECT_EQ(bridge_get_native_handle(managed), nil);
}

}  // namespace
}  // namespace bridge_tests
