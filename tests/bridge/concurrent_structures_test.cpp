// The bridge's lock-free cache and its inline recursive lock, under concurrent use.
#include <gtest/gtest.h>

#include <stdint.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "internal/insert_only_cache.h"
#include "internal/pointer_word_map.h"
#include "internal/recursive_lock.h"

namespace {

// Each concurrent test uses eight threads; the reader test runs seven readers so that the main
// thread can be the eighth, as the writer.
constexpr int kThreads = 8;

// Two pointers as one key, as the type-test cache uses them.
struct PairKey {
    const void* first;
    const void* second;
    // The cache compares keys with this, so two keys match only when both pointers match.
    bool operator==(const PairKey& other) const { return first == other.first && second == other.second; }
};

// Shifting the second hash keeps the XOR from cancelling: without it, (a, a) would hash to 0 and
// (a, b) like (b, a).
uint64_t cache_hash(const PairKey& key) {
    return bridge::cache_hash(key.first) ^ (bridge::cache_hash(key.second) >> 7);
}

// Counts CountedEntry objects alive. The cache tests reset it first and read it last to see
// whether entries that lost a race, or that the cache refused, were deleted.
std::atomic<int> live_entries{0};

struct CountedEntry {
    explicit CountedEntry(const PairKey& k) : key(k) { ++live_entries; }
    ~CountedEntry() { --live_entries; }
    PairKey key;
};

// Runs body(index) on kThreads threads with index 0 to 7, and joins them all before returning, so
// a body may capture locals by reference.
template <typename Body>
void run_on_threads(Body body) {
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) threads.emplace_back(body, index);
    for (std::thread& thread : threads) thread.join();
}

TEST(BridgeInsertOnlyCache, ThreadsRacingOnTheSameKeysShareOneEntryPerKey) {
    // Static, so the cache outlives the threads; the test never frees its entries, so live_entries
    // ends equal to what the cache keeps.
    static bridge::InsertOnlyCache<PairKey, CountedEntry, 8> cache;
    live_entries = 0;
    static char objects[40];
    std::vector<PairKey> keys;
    for (int a = 0; a < 8; ++a) {
        // a runs over objects[0..7] and b over objects[8..15], giving 64 keys with distinct
        // pointer pairs.
        for (int b = 0; b < 8; ++b) keys.push_back(PairKey{&objects[a], &objects[8 + b]});
    }
    // seen[thread][index] holds the entry each thread got for each key in round 0, or null once a
    // later round returned a different pointer.
    std::vector<std::vector<const CountedEntry*>> seen(kThreads, std::vector<const CountedEntry*>(keys.size()));
    // A start barrier: each thread counts itself in, then spins until all eight have arrived.
    std::atomic<int> ready{0};
    run_on_threads([&](int thread) {
        ++ready;
        while (ready.load() < kThreads) std::this_thread::yield();  // start together, to race on each key
        for (int round = 0; round < 200; ++round) {
            for (size_t index = 0; index < keys.size(); ++index) {
                // The maker is called on a miss, and several threads may run it for the same key.
                const CountedEntry* entry = cache.find_or_add(keys[index], [](const PairKey& key) {
                    std::this_thread::yield();  // widens the window between the miss and the insert
                    return new CountedEntry(key);
                });
                if (round == 0) seen[thread][index] = entry;
                else if (entry != seen[thread][index]) seen[thread][index] = nullptr;  // the entry moved
            }
        }
    });
    std::set<const CountedEntry*> distinct;
    for (size_t index = 0; index < keys.size(); ++index) {
        const CountedEntry* first = seen[0][index];
        // A null here means thread 0 saw the entry change, or the cache refused one of the 64
        // keys.
        ASSERT_NE(first, nullptr) << "key " << index;
        EXPECT_TRUE(first->key == keys[index]) << "key " << index;
        for (int thread = 1; thread < kThreads; ++thread) EXPECT_EQ(seen[thread][index], first) << "key " << index;
        distinct.insert(first);
    }
    // Distinct keys must get distinct entries; together with the loop above, this is exactly one
    // entry per key.
    EXPECT_EQ(distinct.size(), keys.size());
    // Entries that lost a race were deleted: one live entry per key.
    EXPECT_EQ(live_entries.load(), static_cast<int>(keys.size()));
}

// Four keys fill the table; the fifth must get null. A count of 4 live entries shows nothing made
// for the miss survives.
TEST(BridgeInsertOnlyCache, AFullTableAnswersNullAndKeepsNothingOfTheMiss) {
    static bridge::InsertOnlyCache<PairKey, CountedEntry, 2> cache;  // four slots
    live_entries = 0;
    static char objects[5];
    for (int index = 0; index < 4; ++index) {
        const PairKey key{&objects[index], nullptr};
        ASSERT_NE(cache.find_or_add(key, [](const PairKey& k) { return new CountedEntry(k); }), nullptr);
    }
    const PairKey extra{&objects[4], nullptr};
    EXPECT_EQ(cache.find_or_add(extra, [](const PairKey& k) { return new CountedEntry(k); }), nullptr);
    EXPECT_EQ(live_entries.load(), 4);
    // A present key is found without asking the maker.
    const PairKey first{&objects[0], nullptr};
    // The maker here would return null, so a non-null answer can only be the entry stored above.
    EXPECT_NE(cache.find_or_add(first, [](const PairKey&) -> CountedEntry* { return nullptr; }), nullptr);
}

// Keys 16 bytes apart, as objects are.
const void* key_at(size_t index) {
    // Room for 4096 keys at 16-byte steps; the map tests use at most 3000.
    static char storage[16 * 4096];
    return &storage[16 * index];
}

// Keys that are only compared, never read, chosen so that many share a home slot: long runs,
// so that removals shift entries.
const void* colliding_key(size_t index) {
    // The index is incremented before the shift so that index 0 does not give the null pointer;
    // the shift leaves the low 40 bits zero.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(index + 1) << 40);
}

// Checks the map against std::map: store and remove must return the previous word, or 0 when the
// key was absent.
TEST(BridgePointerWordMap, AgreesWithAPlainMapThroughGrowthAndRemoval) {
    bridge::PointerWordMap map;
    std::map<const void*, uint32_t> model;
    std::mt19937 random(12345);
    for (int step = 0; step < 60000; ++step) {
        const void* key = key_at(random() % 3000);
        // About one step in three removes, so the map both grows and shrinks while a key is reused
        // many times among 3000.
        if (random() % 3 == 0) {
            const auto found = model.find(key);
            EXPECT_EQ(map.remove(key), found == model.end() ? 0u : found->second);
            if (found != model.end()) model.erase(found);
        } else {
            // Forced odd, so a stored word is never 0, which the map returns for absent keys.
            const uint32_t word = static_cast<uint32_t>(random() | 1);
            const auto found = model.find(key);
            EXPECT_EQ(map.store(key, word), found == model.end() ? 0u : found->second);
            model[key] = word;
        }
        // Every 997th step, starting at step 0, compares all 3000 keys, including the absent ones.
        if (step % 997 == 0) {
            for (size_t index = 0; index < 3000; ++index) {
                const auto found = model.find(key_at(index));
                ASSERT_EQ(map.find(key_at(index)), found == model.end() ? 0u : found->second) << "step " << step;
            }
        }
    }
}

// 100 even keys, 0 to 198, stay stored; the writer stores and removes the 28 odd keys 1 to 55 amid
// them, while readers look for each of them.
TEST(BridgePointerWordMap, ReadersSeeEveryStableEntryWhileOneWriterChurns) {
    bridge::PointerWordMap map;
    constexpr size_t kStable = 100;
    constexpr size_t kChurning = 56;
    // Odd and distinct for each index; for example, index 3 gives 0x301.
    auto word_of = [](size_t index) { return static_cast<uint32_t>(index << 8 | 1); };
    for (size_t index = 0; index < kStable; ++index) map.store(colliding_key(2 * index), word_of(2 * index));
    std::atomic<bool> writing{true};
    std::atomic<long> wrong{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kThreads - 1; ++reader) {
        readers.emplace_back([&] {
            while (writing.load()) {
                // Odd keys 57 to 199 are never stored and must read 0; this falls under the same
                // check as the churned keys.
                for (size_t index = 0; index < 2 * kStable; ++index) {
                    const uint32_t word = map.find(colliding_key(index));
                    // Even keys are always present; odd ones come and go, but never with another key's word.
                    const bool right = index % 2 == 0 ? word == word_of(index) : (word == 0 || word == word_of(index));
                    if (!right) ++wrong;
                }
            }
        });
    }
    // Each round stores all the churning keys, then removes them all, so the final map holds only
    // the stable keys.
    for (int round = 0; round < 20000; ++round) {
        for (size_t index = 1; index < kChurning; index += 2) map.store(colliding_key(index), word_of(index));
        for (size_t index = 1; index < kChurning; index += 2) map.remove(colliding_key(index));
    }
    writing = false;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
    for (size_t index = 0; index < kStable; ++index) EXPECT_EQ(map.find(colliding_key(2 * index)), word_of(2 * index));
    // Key 1 was removed in the last round, so it must be gone.
    EXPECT_EQ(map.find(colliding_key(1)), 0u);
}

TEST(BridgeRecursiveLock, IsRecursiveAndReleasedByTheLastUnlock) {
    static bridge::RecursiveLock lock;
    lock.lock();
    // Taken twice, released once: the lock is still held.
    lock.lock();  // a second take by the same thread does not block
    lock.unlock();
    std::atomic<bool> other_got_it{false};
    std::thread other([&] {
        lock.lock();
        other_got_it = true;
        lock.unlock();
    });
    // Still held once: the other thread waits until the last unlock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(other_got_it);
    lock.unlock();
    other.join();
    EXPECT_TRUE(other_got_it);
}

TEST(BridgeRecursiveLock, ExcludesOtherThreadsUnderContention) {
    static bridge::RecursiveLock lock;
    constexpr int kRounds = 20000;
    // Any increment lost to a data race would show as a total short of 8 × 20000 = 160000.
    long counter = 0;  // plain: only the lock protects it
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    run_on_threads([&](int thread) {
        for (int round = 0; round < kRounds; ++round) {
            lock.lock();
            // fetch_add returns the count before this thread entered, so a nonzero value means
            // another thread is inside at the same time.
            if (inside.fetch_add(1) != 0) ++overlaps;
            // Varies which rounds nest by thread, so nested and plain holders contend with each
            // other.
            if ((round + thread) % 3 == 0) {
                lock.lock();  // nested takes keep the lock held
                ++counter;
                lock.unlock();
            } else {
                ++counter;
            }
            inside.fetch_sub(1);
            lock.unlock();
        }
    });
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}

}  // namespace
