// The slot methods of every application class: the handle word, reference counting through
// the bridge, and the slot's release when an instance is destroyed.
#include "class_test_support.h"
#include "objc_send/objc_send.h"

using double_bridge::word;

namespace {

int32_t get_handle(id instance) { return objc_send<int32_t>(instance, selector("getGCHandle")); }
void set_handle(id instance, int32_t value) { objc_send<void>(instance, selector("setGCHandle:"), value); }

class PeerSlotTest : public ClassTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ClassTest::SetUp();
        instance = raw_instance(GetParam());
    }
    void TearDown() override { discard_raw_instance(instance); }
    id instance = nil;
};

TEST_P(PeerSlotTest, NewInstanceHasAnEmptySlot) {
    EXPECT_EQ(get_handle(instance), 0);
    EXPECT_EQ(slot_of(instance).native_object, nil);
    EXPECT_EQ(slot_of(instance).gc_handle, 0);
}

TEST_P(PeerSlotTest, HandleWordComesBackBitForBitAndBindsTheInstance) {
    const int32_t words[] = {0, 1, 0x3fffffff, 0x40000005, static_cast<int32_t>(0x80000007u), -1, INT32_MIN};
    for (int32_t value : words) {
        SCOPED_TRACE(value);
        id fresh = raw_instance(GetParam());
        set_handle(fresh, value);
        EXPECT_EQ(get_handle(fresh), value);
        EXPECT_EQ(slot_of(fresh).gc_handle, value);
        EXPECT_EQ(slot_of(fresh).native_object, fresh) << "stored even with word 0";
        discard_raw_instance(fresh);
    }
    EXPECT_TRUE(log().calls.empty()) << "the handle selectors call nothing";
}

TEST_P(PeerSlotTest, RetainAndReleaseGoThroughTheBridgeToTheInheritedImplementation) {
    const unsigned long count_before = [instance retainCount];
    EXPECT_EQ(objc_send<id>(instance, selector("retain")), instance);
    EXPECT_EQ([instance retainCount], count_before + 1) << "the inherited retain ran";
    objc_send<void>(instance, selector("release"));
    EXPECT_EQ([instance retainCount], count_before);

    ASSERT_EQ(log().names(), (std::vector<std::string>{"bridge_retain_trampoline", "bridge_release_trampoline"}));
    EXPECT_EQ(log().calls[0].words[0], word(instance));
    EXPECT_EQ(log().calls[0].selector, "retain");
    EXPECT_EQ(log().calls[1].words[0], word(instance));
    EXPECT_EQ(log().calls[1].selector, "release");
}

TEST_P(PeerSlotTest, DestructorReleasesTheSlotItself) {
    for (int32_t value : {0, static_cast<int32_t>(0x80000123u)}) {
        SCOPED_TRACE(value);
        double_bridge::reset();
        id fresh = raw_instance(GetParam());
        if (value != 0) set_handle(fresh, value);
        SEL destruct = selector(".cxx_destruct");
        call_implementation<void>(class_getMethodImplementation(object_getClass(fresh), destruct), fresh, destruct);
        ASSERT_EQ(log().names(), std::vector<std::string>{"peer_slot_release"});
        EXPECT_EQ(log().calls[0].words,
                  (std::vector<uintptr_t>{word(&slot_of(fresh)), value ? word(fresh) : 0, static_cast<uint32_t>(value)}));
        discard_raw_instance(fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(ApplicationClasses, PeerSlotTest, ::testing::ValuesIn(application_class_names));

// Instances that can be deallocated without a display: the last release destroys the slot.
class DeallocationTest : public ClassTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeallocationTest, LastReleaseDestroysTheSlotOnce) {
    id instance = objc_send<id>(reinterpret_cast<id>(class_named(GetParam())), selector("alloc"));
    set_handle(instance, static_cast<int32_t>(0x80000042u));
    uintptr_t slot_address = word(&slot_of(instance));
    objc_send<void>(instance, selector("release"));

    EXPECT_EQ(log().names(), (std::vector<std::string>{"bridge_release_trampoline", "peer_slot_release"}));
    ASSERT_EQ(log().count("peer_slot_release"), 1u);
    EXPECT_EQ(log().calls_named("peer_slot_release")[0]->words,
              (std::vector<uintptr_t>{slot_address, word(instance), 0x80000042u}));
}

INSTANTIATE_TEST_SUITE_P(Delegates, DeallocationTest,
                         ::testing::Values("AppDelegate", "Kestavo_LocalOnlyWebPolicyDelegate"));

}  // namespace
