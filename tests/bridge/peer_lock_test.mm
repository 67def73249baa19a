// The framework-peer lock: recursive, and taken by the collector around a stopped world.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <mono/jit/jit.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>

#include "bridge_test_host.h"

namespace bridge_tests {
namespace {

TEST(BridgePeerLock, IsRecursiveAndReleasedByTheLastUnlock) {
    host();
    bridge_peer_lock();
    bridge_peer_lock();  // a second take by the same thread does not block
    bridge_peer_unlock();
    std::atomic<bool> other_got_it{false};
    std::thread other([&] {
        bridge_peer_lock();
        other_got_it = true;
        bridge_peer_unlock();
    });
    // Still held once: the other thread waits until the last unlock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(other_got_it);
    bridge_peer_unlock();
    other.join();
    EXPECT_TRUE(other_got_it);
}

TEST(BridgePeerLock, ACollectionWaitsForTheHolder) {
    host();
    std::atomic<bool> collector_started{false};
    std::atomic<bool> holder_unlocked{false};
    std::atomic<bool> unlocked_before_collection_ended{false};
    bridge_peer_lock();
    std::thread collector([&] {
        mono_thread_attach(mono_get_root_domain());
        collector_started = true;
        mono_gc_collect(mono_gc_max_generation());
        unlocked_before_collection_ended = holder_unlocked.load();
        mono_thread_detach(mono_thread_current());
    });
    while (!collector_started) std::this_thread::yield();
    // Give the collection every chance to finish if it did not wait for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder_unlocked = true;
    bridge_peer_unlock();
    collector.join();
    EXPECT_TRUE(unlocked_before_collection_ended);
}

}  // namespace
}  // namespace bridge_tests
