// The pair of a slot instance and its managed peer under the real collector: kept while
// native code holds the instance, collected together when only the peer is left.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <mono/metadata/threads.h>

#import "fixture_classes.h"
#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

constexpr uint32_t kWeak = 0x40000000u;

// The collector scans thread stacks conservatively: work that touches a peer runs on a thread
// of its own, whose stack is gone before the collection, so no stale copy keeps the peer alive.
void on_fresh_thread(const std::function<void()>& work) {
    std::thread([&work] {
        mono_thread_attach(mono_get_root_domain());
        work();
        mono_thread_detach(mono_thread_current());
    }).join();
}

id new_abandoned_user_object(const char* tag) {
    id instance = nil;
    on_fresh_thread([&] {
        void* args[] = {mono_string_new(mono_domain_get(), tag)};
        instance = *static_cast<id*>(mono_object_unbox(call_probe("NewAbandonedUserObject(string)", args)));
    });
    return instance;
}

std::string tag_of(id instance) {
    std::string tag;
    on_fresh_thread([&] {
        void* args[] = {&instance};
        tag = string_probe("TagOf(intptr)", args);
    });
    return tag;
}

void collect_garbage() {
    call_probe("CollectGarbage()", nullptr);
}

TEST(BridgeLifecycle, APeerHeldOnlyByItsWeakHandleIsCollectedWithItsInstance) {
    host();
    id instance = new_abandoned_user_object("alone");
    EXPECT_EQ([instance retainCount], 1u);
    EXPECT_NE(static_cast<uint32_t>(raw_slot_word(instance)) & kWeak, 0u);
    collect_garbage();
    // The peer's finalizer gave up its reference, and the instance went with it.
    EXPECT_TRUE(fixture_log().deallocated(instance));
}

TEST(BridgeLifecycle, NativeReferencesKeepThePeerAliveUntilTheyAreGone) {
    host();
    id instance = new_abandoned_user_object("kept");
    on_fresh_thread([&] { [instance retain]; });  // native code holds it: the handle turns strong
    EXPECT_EQ(static_cast<uint32_t>(raw_slot_word(instance)) & kWeak, 0u);
    collect_garbage();
    EXPECT_FALSE(fixture_log().deallocated(instance));
    EXPECT_EQ(tag_of(instance), "kept");  // the same peer, with its managed state

    on_fresh_thread([&] { [instance release]; });  // the peer's reference alone again: weak
    EXPECT_NE(static_cast<uint32_t>(raw_slot_word(instance)) & kWeak, 0u);
    collect_garbage();
    EXPECT_TRUE(fixture_log().deallocated(instance));
}

}  // namespace
}  // namespace bridge_tests
